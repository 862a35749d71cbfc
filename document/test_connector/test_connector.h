// A small document connector for tests and trials, shipped as its own module
// (VornetrixPW.so): a COM add-in registered under the connector's class and ProgID that
// publishes the connector interface through its COMAddIn. It has no document server: it
// answers from the registry and writes down what it is told there, so that tests and users
// can drive every answer of the document check.
//
// Under HKEY_CURRENT_USER\Software\Zeqor\VornetrixPW\TestConnector:
//   Status   (DWORD, default 0)   the status QueryDocument answers
//   Document (string)             the document text; missing: "pw:\\Vornetrix\\" + the
//                                 active workbook's name
//   Fail     (string)             the name of a method that answers E_FAIL
//   Journal  (string, written)    one line per call: "SendChoice TEXT ACTION",
//                                 "SetDocumentLink TEXT", "QueryDocument"
#pragma once

namespace vx::pwtest {

inline constexpr char16_t kSettingsKey[] = u"Software\\Zeqor\\VornetrixPW\\TestConnector";

}  // namespace vx::pwtest
