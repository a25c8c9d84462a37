// Simple MAPI: a program hands a message with file attachments to the user's mail composer.
// Whether a composer is there is the [Mail] section's MAPI entry of the profile
// (GetProfileIntA("Mail", "MAPI", 0) is 1).
#pragma once

#include "windef.h"

#define SUCCESS_SUCCESS 0
#define MAPI_USER_ABORT 1
#define MAPI_E_USER_ABORT MAPI_USER_ABORT
#define MAPI_E_FAILURE 2
#define MAPI_E_LOGIN_FAILURE 3
#define MAPI_E_INSUFFICIENT_MEMORY 5
#define MAPI_E_ATTACHMENT_NOT_FOUND 11
#define MAPI_E_ATTACHMENT_OPEN_FAILURE 12

#define MAPI_ORIG 0
#define MAPI_TO 1
#define MAPI_CC 2
#define MAPI_BCC 3

// MAPISendMail flags.
#define MAPI_LOGON_UI 0x00000001
#define MAPI_NEW_SESSION 0x00000002
#define MAPI_DIALOG 0x00000008

#ifndef RC_INVOKED
typedef ULONG_PTR LHANDLE;
typedef ULONG FLAGS;

typedef struct {
    ULONG ulReserved;
    ULONG flFlags;
    ULONG nPosition; // (ULONG)-1: not placed in the text
    LPSTR lpszPathName;
    LPSTR lpszFileName; // the name the recipient sees; null for the path's own name
    LPVOID lpFileType;
} MapiFileDesc, *lpMapiFileDesc;

typedef struct {
    ULONG ulReserved;
    ULONG ulRecipClass;
    LPSTR lpszName;
    LPSTR lpszAddress;
    ULONG ulEIDSize;
    LPVOID lpEntryID;
} MapiRecipDesc, *lpMapiRecipDesc;

typedef struct {
    ULONG ulReserved;
    LPSTR lpszSubject;
    LPSTR lpszNoteText;
    LPSTR lpszMessageType;
    LPSTR lpszDateReceived;
    LPSTR lpszConversationID;
    FLAGS flFlags;
    lpMapiRecipDesc lpOriginator;
    ULONG nRecipCount;
    lpMapiRecipDesc lpRecips;
    ULONG nFileCount;
    lpMapiFileDesc lpFiles;
} MapiMessage, *lpMapiMessage;

// Opens the user's mail composer on the message. While the composer runs, the window
// ulUIParam (an HWND, or 0) is disabled and the calling thread's messages are still handled,
// as in a modal dialog. Returns SUCCESS_SUCCESS, or MAPI_E_FAILURE when the composer cannot
// be started or reports a failure, MAPI_E_ATTACHMENT_NOT_FOUND or
// MAPI_E_ATTACHMENT_OPEN_FAILURE for an attachment it cannot read.
WINBASEAPI ULONG WINAPI MAPISendMail(LHANDLE lhSession, ULONG_PTR ulUIParam,
                                     lpMapiMessage lpMessage, FLAGS flFlags, ULONG ulReserved);
#endif
