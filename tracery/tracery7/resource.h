// Resource identifiers of Tracery7.
#pragma once

#define IDR_MAINFRAME 100
#define IDR_PAINTTYPE 101
#define IDR_PAINTCONTEXT 102
#define IDD_ABOUTDLG 110
#define IDC_ICONRECT 111
