// The registrar: runs a registration script that describes registry keys and values, in
// register mode (write them) or remove mode (take away what registration wrote).
//
// Script language (whitespace separates tokens):
//
//   HKCR                                   a root: HKCR, HKCU, HKLM or their long names
//   {
//     NoRemove CLSID                       never removed (remove mode only visits it)
//     {
//       ForceRemove {GUID} = s 'Text'      replaced whole on registration, removed whole
//       {
//         InprocServer32 = s '%MODULE%'    default value: s (string) or d (DWORD)
//         {
//           val ThreadingModel = s 'Apartment'   a named value
//         }
//       }
//     }
//   }
//
// Names are bare words or quoted; in quotes '' stands for one quote. %NAME% inside names and
// values is replaced by the value given with AddReplacement, %% by one percent sign; an
// unknown %NAME% is an error. The whole script is read before anything is written, so a
// script with an error writes nothing.
//
// Remove mode: a ForceRemove key goes with everything below it; a plain key loses the
// sub-keys and values the script names, its default value when the script sets one, and
// then the key itself when nothing else is left in it (so data others keep there stays); a
// NoRemove key stays, its named sub-keys and values are removed as above.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/com/hresult.h"

namespace vx::com {

class Registrar {
 public:
  void AddReplacement(std::u16string_view name, std::u16string_view value);
  void ClearReplacements();

  // S_OK, DISP_E_EXCEPTION for a script that does not parse (see LastError), or the
  // HRESULT of the first registry call that failed (E_ACCESSDENIED for a root that refuses
  // writes).
  HRESULT StringRegister(std::u16string_view script);
  // Removes what the script registers. Keys already gone are no failure; the first other
  // failure is returned after the rest has been removed.
  HRESULT StringUnregister(std::u16string_view script);

  // What went wrong in the latest call, in words ("line 4: expected '{'"); empty after
  // success.
  const std::string& LastError() const { return lastError_; }

 private:
  std::map<std::u16string, std::u16string> replacements_;
  std::string lastError_;
};

}  // namespace vx::com
