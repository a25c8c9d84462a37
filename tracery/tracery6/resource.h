// Resource identifiers of Tracery6.
#pragma once

#define IDR_MAINFRAME 100
#define IDR_CONTEXTMENU 101
#define IDD_ABOUTBOX 110
#define IDC_ABOUT_ICON 111
