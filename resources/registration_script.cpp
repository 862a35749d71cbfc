// The registration script of the add-in module: its class, ProgIDs and the spreadsheet
// application's add-in key that loads it at start-up.
#include <string_view>

#include "resources/binary_resources.h"

namespace vx::resources {
namespace {

constexpr std::string_view kScript = R"(HKCR
{
	Vornetrix.VX2025.1 = s 'VX2025 Class'
	{
		CLSID = s '{87FCAF06-B162-41D8-9E69-B42D5EC91551}'
	}
	Vornetrix.VX2025 = s 'VX2025 Class'
	{
		CLSID = s '{87FCAF06-B162-41D8-9E69-B42D5EC91551}'
		CurVer = s 'Vornetrix.VX2025.1'
	}
	NoRemove CLSID
	{
		ForceRemove {87FCAF06-B162-41D8-9E69-B42D5EC91551} = s 'VX2025 Class'
		{
			ProgID = s 'Vornetrix.VX2025.1'
			VersionIndependentProgID = s 'Vornetrix.VX2025'
			ForceRemove Programmable
			InprocServer32 = s '%MODULE%'
			{
				val ThreadingModel = s 'Apartment'
			}
			TypeLib = s '{73AC3455-3592-4439-BFD1-616CC2CEE677}'
		}
	}
}
HKCU
{
	NoRemove Software
	{
		NoRemove Microsoft
		{
			NoRemove Office
			{
				NoRemove Excel
				{
					NoRemove Addins
					{
						Vornetrix.VX2025
						{
							val FriendlyName = s 'Vornetrix2025'
							val Description = s 'Vornetrix2025'
							val LoadBehavior = d '3'
							val CommandLineSafe = d '1'
						}
					}
				}
			}
		}
	}
}
)";

}  // namespace

std::span<const std::uint8_t> RegistrationScript() {
  return {reinterpret_cast<const std::uint8_t*>(kScript.data()), kScript.size()};
}

}  // namespace vx::resources
