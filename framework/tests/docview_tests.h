// Resource identifiers of the document/view tests' resources.
#pragma once

#define IDR_DOCTYPE 300
#define IDM_DOC_COMMAND 310
#define IDM_VIEW_COMMAND 311
#define IDM_SHARED_COMMAND 312
#define IDM_APP_COMMAND 313

// The multiple-document tests: the main frame's own resources, the documents' shared ones, and
// commands handled by the child frame and the main frame.
#define IDR_MDIFRAME 320
#define IDR_MDIDOC 321
#define IDM_CHILD_COMMAND 314
#define IDM_MAIN_COMMAND 315
