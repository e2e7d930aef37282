// The DDE management library: conversations between programs of one user.
//
// The calls, handles and callback keep Windows' shapes and constant values,
// so a program reads as it did on Windows.  On this host a service listens on
// a local socket in the user's runtime directory (see dde_host.h); a client
// connects to it, and an execute travels as one message and waits for its
// acknowledgement.  What a partner does on its own (a server that ends the
// conversation) reaches the callback only when the program's message loop
// runs: each conversation's socket is an event source of event_sources.h.
//
// Offered: client instances and server instances, string handles of code
// page CP_WINANSI, data handles, connecting to one service and topic, and
// synchronous XTYP_EXECUTE transactions.  Asynchronous transactions
// (TIMEOUT_ASYNC), requests, pokes and advise loops are not.
#pragma once

#include "win16/windows.h"

namespace win16 {

using LPBYTE = BYTE*;
using LPDWORD = DWORD*;

// Handles are opaque: a program stores, passes and compares them with 0.
using HSZ = struct DdeStringHandle*;
using HCONV = struct DdeConversationHandle*;
using HDDEDATA = struct DdeDataHandle*;
struct CONVCONTEXT;  // conversation options; none is taken, pass null
using PCONVCONTEXT = CONVCONTEXT*;

// The callback: transaction type, format, conversation, two string handles,
// a data handle and two values whose meaning depends on the type.
using PFNCALLBACK = HDDEDATA (*)(UINT type, UINT format, HCONV conversation, HSZ hsz1, HSZ hsz2,
                                 HDDEDATA data, DWORD data1, DWORD data2);

// Transaction types.  The class bits: 0x1000 a boolean answer, 0x4000 an
// answer of DDE_ flags, 0x8000 a notification; 0x0002 marks a type that
// cannot be blocked.  XTYP_ERROR and XTYP_XACT_COMPLETE are never sent on
// this host, as no transaction is asynchronous and no failure of the library
// is one that Windows reported that way; a callback may compare with them.
constexpr UINT XTYP_ERROR = 0x8002;           // a failure inside the library
constexpr UINT XTYP_EXECUTE = 0x4050;         // a command string for the server
constexpr UINT XTYP_CONNECT = 0x1062;         // to a server: accept this topic?
constexpr UINT XTYP_CONNECT_CONFIRM = 0x8072;  // to a server: the conversation stands
constexpr UINT XTYP_XACT_COMPLETE = 0x8080;   // an asynchronous transaction ended
constexpr UINT XTYP_DISCONNECT = 0x80C2;      // the partner ended the conversation

// Clipboard format of plain text, the one an execute carries.
constexpr UINT CF_TEXT = 1;

// Code page of string handles.
constexpr int CP_WINANSI = 1004;

// DdeInitialize commands.
constexpr DWORD APPCMD_CLIENTONLY = 0x00000010;

// DdeNameService commands.
constexpr UINT DNS_REGISTER = 0x0001;
constexpr UINT DNS_UNREGISTER = 0x0002;

// A server's answer to an execute, and the result word of the transaction.
constexpr UINT DDE_FACK = 0x8000;   // carried out
constexpr UINT DDE_FBUSY = 0x4000;  // busy, not carried out
constexpr UINT DDE_FNOTPROCESSED = 0x0000;

// DdeClientTransaction's time-out that asks for an asynchronous transaction.
constexpr DWORD TIMEOUT_ASYNC = 0xFFFFFFFF;

// Errors, from DdeInitialize and DdeGetLastError.
constexpr UINT DMLERR_NO_ERROR = 0;
constexpr UINT DMLERR_BUSY = 0x4001;
constexpr UINT DMLERR_DLL_NOT_INITIALIZED = 0x4003;
constexpr UINT DMLERR_DLL_USAGE = 0x4004;
constexpr UINT DMLERR_EXECACKTIMEOUT = 0x4005;
constexpr UINT DMLERR_INVALIDPARAMETER = 0x4006;
constexpr UINT DMLERR_NOTPROCESSED = 0x4009;
constexpr UINT DMLERR_NO_CONV_ESTABLISHED = 0x400A;
constexpr UINT DMLERR_SERVER_DIED = 0x400E;
constexpr UINT DMLERR_SYS_ERROR = 0x400F;

// Starts an instance: *instance must be 0 and receives its identifier.  With
// APPCMD_CLIENTONLY the instance can only connect to services; without it, it
// may also serve (DdeNameService) and its callback then sees XTYP_CONNECT,
// XTYP_CONNECT_CONFIRM, XTYP_EXECUTE and XTYP_DISCONNECT.  Returns
// DMLERR_NO_ERROR or the reason it failed.
UINT DdeInitialize(LPDWORD instance, PFNCALLBACK callback, DWORD commands, DWORD reserved);

// Ends the instance: its conversations end (each partner learns of it), its
// services stop, its string and data handles are freed.
BOOL DdeUninitialize(DWORD instance);

// The error of the instance's last failed call, which is then forgotten.
UINT DdeGetLastError(DWORD instance);

// A handle for `text`; texts that differ only in letter case share one.  A
// null or empty text gives the null handle, which is no failure.  Code page
// CP_WINANSI (or 0 for it).  Handles live until the instance ends.
HSZ DdeCreateStringHandle(DWORD instance, LPCSTR text, int codePage);

// A data handle holding `length` bytes from `source`, placed `offset` bytes
// into the data, 1 MiB at most in all.  Handing it to DdeClientTransaction
// gives it away; the rest are freed when the instance ends.  `commands` must
// be 0.
HDDEDATA DdeCreateDataHandle(DWORD instance, LPBYTE source, DWORD length, DWORD offset, HSZ item,
                             UINT format, UINT commands);

// Copies up to `size` bytes of the data, from `offset` on, to `destination`;
// returns the bytes copied, or with a null destination the data's size.
DWORD DdeGetData(HDDEDATA data, LPBYTE destination, DWORD size, DWORD offset);

// Starts (DNS_REGISTER) or stops (DNS_UNREGISTER; a null name: every one)
// serving a service.  Only one process serves a service at a time: while
// another serves it, registering fails with DMLERR_SYS_ERROR.
HDDEDATA DdeNameService(DWORD instance, HSZ service, HSZ reserved, UINT commands);

// A conversation with `service` on `topic`, or 0 with
// DMLERR_NO_CONV_ESTABLISHED: at once when no process serves the service,
// after 5 seconds when one is there but does not answer.
HCONV DdeConnect(DWORD instance, HSZ service, HSZ topic, PCONVCONTEXT context);

// Ends a conversation; the partner gets XTYP_DISCONNECT.  Not reported to the
// instance's own callback.
BOOL DdeDisconnect(HCONV conversation);

// An XTYP_EXECUTE transaction: the command is `length` bytes at `data`, or,
// with length 0xFFFFFFFF (−1), the data handle passed in `data`.  Waits up to
// `timeoutMs` for the server's answer, serving nothing else meanwhile.
// Returns a non-zero handle when the server carried the command out, 0
// otherwise (DdeGetLastError tells: DMLERR_NOTPROCESSED, DMLERR_BUSY,
// DMLERR_EXECACKTIMEOUT, DMLERR_SERVER_DIED when the server has gone, and
// DMLERR_INVALIDPARAMETER); *result, when given, receives the server's
// answer word (DDE_FACK and the like), 0 without one.  After a time-out the
// conversation serves on, and the late answer is passed over.
HDDEDATA DdeClientTransaction(LPBYTE data, DWORD length, HCONV conversation, HSZ item, UINT format, UINT type,
                              DWORD timeoutMs, LPDWORD result);

}  // namespace win16
