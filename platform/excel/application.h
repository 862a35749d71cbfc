// The spreadsheet application, its workbooks and sheets: the part of the Excel object model
// that the add-in's connection, commands and import driver call. Every call may throw
// com::ComError with the status the application gave.
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/dispatch.h"
#include "platform/excel/office.h"
#include "platform/excel/range.h"
#include "platform/excel/shapes.h"

namespace vx::excel {

using com::ComPtr;
using com::IDispatch;
using com::MakeGuid;
using com::Variant;

struct Workbook;
struct Workbooks;
struct Worksheet;
struct PageSetup;
struct Window;

struct Application : IDispatch {
  static constexpr com::IID iid = MakeGuid("{000208D5-0000-0000-C000-000000000046}");
  using Base = IDispatch;

  virtual std::u16string Version() = 0;  // "16.0"
  // The active sheet as the object model gives it: a worksheet or a chart sheet (ask for
  // Worksheet to tell them apart); empty when no workbook is open.
  virtual ComPtr<IDispatch> ActiveSheet() = 0;
  virtual ComPtr<Workbook> ActiveWorkbook() = 0;
  virtual ComPtr<excel::Workbooks> Workbooks() = 0;
  virtual ComPtr<office::COMAddIns> COMAddIns() = 0;
  // What is selected in the active window: a Range, or a drawing object.
  virtual ComPtr<IDispatch> Selection() = 0;
  // A formula evaluated on the active sheet: a value, an array, or a Range for a reference.
  virtual Variant Evaluate(const Variant& formula) = 0;
  // A range of the active sheet by its A1 text, or spanning two cells.
  virtual ComPtr<excel::Range> Range(const Variant& cell1, const Variant& cell2) = 0;
  // The window the user works in; empty when no workbook is open.
  virtual ComPtr<excel::Window> ActiveWindow() = 0;
};

struct Window : IDispatch {
  static constexpr com::IID iid = MakeGuid("{00020893-0000-0000-C000-000000000046}");
  using Base = IDispatch;

  // The zoom in percent (10 to 400), a number.
  virtual Variant Zoom() = 0;
  virtual void PutZoom(const Variant& zoom) = 0;
};

struct Workbooks : IDispatch {
  static constexpr com::IID iid = MakeGuid("{000208DB-0000-0000-C000-000000000046}");
  using Base = IDispatch;

  virtual std::int32_t Count() = 0;
  virtual ComPtr<Workbook> Item(const Variant& index) = 0;  // by 1-based number or name
};

struct Workbook : IDispatch {
  static constexpr com::IID iid = MakeGuid("{000208DA-0000-0000-C000-000000000046}");
  using Base = IDispatch;

  virtual std::u16string Name() = 0;      // file name with extension: "Budget.xlsx"
  virtual std::u16string Path() = 0;      // its folder; empty for a workbook never saved
  virtual std::u16string FullName() = 0;  // folder and name, or the name alone
  virtual void Save() = 0;
  // The workbook palette's colour (RGB) of a 1-based colour index (1..56).
  virtual Variant Colors(const Variant& index) = 0;
};

struct Worksheet : IDispatch {
  static constexpr com::IID iid = MakeGuid("{000208D8-0000-0000-C000-000000000046}");
  using Base = IDispatch;

  virtual std::u16string Name() = 0;
  virtual ComPtr<excel::Range> UsedRange() = 0;
  virtual ComPtr<excel::Range> Cells() = 0;
  // A range by its A1 text (areas joined by commas, or a defined name), or spanning two cells
  // given as ranges or texts; cell2 omitted for one argument.
  virtual ComPtr<excel::Range> Range(const Variant& cell1, const Variant& cell2) = 0;
  virtual ComPtr<excel::PageSetup> PageSetup() = 0;
  // The drawing layer: shapes, pictures, charts and controls, in z-order.
  virtual ComPtr<excel::Shapes> Shapes() = 0;
  // A formula evaluated on this sheet.
  virtual Variant Evaluate(const Variant& formula) = 0;
  virtual void Activate() = 0;
};

struct PageSetup : IDispatch {
  static constexpr com::IID iid = MakeGuid("{000208B4-0000-0000-C000-000000000046}");
  using Base = IDispatch;

  virtual std::u16string PrintArea() = 0;  // "$A$1:$F$40", empty when none is set
  virtual bool PrintGridlines() = 0;
};

}  // namespace vx::excel
