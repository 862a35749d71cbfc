// Constructors of the object model's objects over the host state and the model.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/excel/application.h"
#include "platform/excel/office.h"
#include "platform/excel/range.h"
#include "spreadsheet/om/book.h"
#include "spreadsheet/om/host_state.h"

namespace vx::spreadsheet::om {

// Where a range or one of its parts lies; injected failures name it "Sheet1!$A$1:$B$2".
struct Place {
  std::size_t sheet = 0;
  model::Area area;  // the first area of the range
};
std::u16string PlaceKey(const Book& book, const Place& place);

com::ComPtr<excel::Application> MakeApplication(HostPtr host);
com::ComPtr<excel::Workbooks> MakeWorkbooks(HostPtr host);
com::ComPtr<excel::Workbook> MakeWorkbook(HostPtr host, BookPtr book);
// A worksheet, or for a chart sheet an object that is not a worksheet.
com::ComPtr<com::IDispatch> MakeSheet(HostPtr host, BookPtr book, std::size_t sheet);
com::ComPtr<office::COMAddIns> MakeComAddIns(HostPtr host);
com::ComPtr<office::COMAddIn> MakeComAddIn(HostPtr host, std::size_t index);

com::ComPtr<excel::Range> MakeRange(HostPtr host, BookPtr book, std::size_t sheet,
                                    std::vector<model::Area> areas);
// The window of a workbook: the zoom of its active sheet's view.
com::ComPtr<excel::Window> MakeWindow(HostPtr host, BookPtr book);
// The drawing layer of a worksheet.
com::ComPtr<excel::Shapes> MakeShapes(HostPtr host, BookPtr book, std::size_t sheet);
com::ComPtr<excel::PageSetup> MakePageSetup(HostPtr host, BookPtr book, std::size_t sheet);
com::ComPtr<com::IDispatch> MakeName(HostPtr host, BookPtr book, std::size_t nameIndex);

// Fonts, interiors and borders of cells: each property is reported when every sample
// agrees, null otherwise.
com::ComPtr<excel::Font> MakeFont(HostPtr host, BookPtr book, Place place,
                                  std::vector<model::Font> samples);
com::ComPtr<excel::Interior> MakeInterior(HostPtr host, BookPtr book, Place place,
                                          std::vector<model::Fill> samples);
// `cellHint`: an index in the sheet's cells near the place's first cell, where searches start.
com::ComPtr<excel::Borders> MakeBorders(HostPtr host, BookPtr book, Place place,
                                        std::size_t cellHint = SIZE_MAX);
com::ComPtr<excel::Characters> MakeCharacters(HostPtr host, BookPtr book, Place place,
                                              std::uint32_t start, std::uint32_t length);
// The formatting of a conditional-format rule: what its differential format leaves unset is
// null.
com::ComPtr<excel::Font> MakeRuleFont(HostPtr host, BookPtr book, Place place,
                                      const model::DifferentialFont* font);
com::ComPtr<excel::Interior> MakeRuleInterior(HostPtr host, BookPtr book, Place place,
                                              const model::DifferentialFill* fill);
com::ComPtr<excel::Borders> MakeRuleBorders(HostPtr host, BookPtr book, Place place,
                                            const model::DifferentialBorder* border);
com::ComPtr<excel::FormatConditions> MakeFormatConditions(HostPtr host, BookPtr book, Place place);

}  // namespace vx::spreadsheet::om
