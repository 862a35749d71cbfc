/*
 * Sends a worksheet's shapes to the receiver as object records. ReadShapes walks the shapes by
 * 1-based index, clears the one shared ObjectRecord, seeds its Type, AutoShapeType and Connector,
 * and calls ReadShape. ReadShape measures the shape against the range origin and drops hidden,
 * empty, repeated or out-of-range shapes. It then opens groups recursively, turns unsupported
 * shapes into flat lines or metafiles, or fills the kind's fields, line, fill, picture file and
 * text. Send records the extent in the pass's sent list before the record bytes go to the signal
 * window. The active window's zoom is held at 100 for the pass and set back when the pass ends or
 * the application rejects a call.
 */
#include "objects/shape_reader.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "addin/xvx_addin.h"
#include "import/progress_dialog.h"
#include "link/cell_record.h"
#include "link/signal_dialog.h"
#include "objects/picture_export.h"
#include "objects/shape_text.h"
#include "platform/base/debug_output.h"
#include "platform/base/format.h"
#include "platform/base/utf.h"
#include "platform/com/com_error.h"
#include "platform/excel/constants.h"
#include "platform/ui/presenter.h"

namespace vx {
namespace {

// A view, so that its length is not counted again at each checkpoint.
constexpr std::u16string_view kLabel = u"ShapeReader.cpp";
// Absolute slack used when a size or the zoom is compared with a value.
constexpr double kTolerance = 1e-6;
// Sheets with at least this many shapes get a progress dialog that steps once per top-level shape.
constexpr std::int32_t kProgressFrom = 100;
// A picture copy is saved up to three times with a 2000 ms wait after each failed try, so a
// picture that never saves costs 6 seconds of waits.
constexpr std::int32_t kPictureAttempts = 3;
constexpr auto kPictureRetryWait = std::chrono::milliseconds(2000);

// Auto-shape types the receiver builds.
constexpr std::int32_t kRectangle = 1;
constexpr std::int32_t kRoundedRectangle = 5;
constexpr std::int32_t kOctagon = 6;
constexpr std::int32_t kIsoscelesTriangle = 7;
constexpr std::int32_t kOval = 9;
constexpr std::int32_t kHexagon = 10;
constexpr std::int32_t kArc = 25;
constexpr std::int32_t kRightArrow = 33;
constexpr std::int32_t kDownArrow = 36;
constexpr std::int32_t kFlowchartConnector = 73;
constexpr std::int32_t kFlowchartExtract = 81;
// Control kind sent for a list box in place of the form-control type the application reports.
constexpr std::int32_t kListBoxKind = 13;
// Arrowhead codes used when an unsupported flat shape is sent as a plain line: no heads, with
// medium width and length.
constexpr std::int32_t kArrowheadNone = 1;
constexpr std::int32_t kArrowheadMedium = 2;

bool IsZero(double value) {
  return std::fabs(value) < kTolerance;
}

// Auto-shape types 33 to 36 inclusive count as arrows and have two adjustments read.
bool IsArrow(std::int32_t autoShape) {
  return autoShape >= kRightArrow && autoShape <= kDownArrow;
}

// Whether the receiver can build the shape from its record. Lines, charts and controls need the
// mixed auto-shape type, a text box must be a rectangle, and groups and pictures always pass. An
// auto-shape of the mixed type passes only as a connector.
bool IsSupported(const ObjectRecord& r) {
  switch (r.shapeType) {
    case excel::msoGroup:
    case excel::msoPicture:
      return true;
    case excel::msoLine:
      return r.autoShapeType == kAutoShapeMixed;
    case excel::msoTextBox:
      return r.autoShapeType == kRectangle;
    case excel::msoChart:
    case excel::msoFormControl:
    case excel::msoOLEControlObject:
      return r.autoShapeType == kAutoShapeMixed;
    case excel::msoAutoShape:
      switch (r.autoShapeType) {
        case kRectangle:
        case kRoundedRectangle:
        case kOctagon:
        case kIsoscelesTriangle:
        case kOval:
        case kHexagon:
        case kArc:
        case kFlowchartConnector:
        case kFlowchartExtract:
          return true;
        case kAutoShapeMixed:
          return r.isConnector != 0;
        default:
          return IsArrow(r.autoShapeType);
      }
    default:
      return false;
  }
}

// Shapes whose text is read. An oval is included, so a flowchart connector turned into an oval
// also carries text.
bool CarriesText(const ObjectRecord& r) {
  if (r.shapeType == excel::msoTextBox) return r.autoShapeType == kRectangle;
  if (r.shapeType == excel::msoAutoShape) {
    switch (r.autoShapeType) {
      case kRectangle:
      case kRoundedRectangle:
      case kOval:
      case kOctagon:
      case kHexagon:
      case kIsoscelesTriangle:
        return true;
      default:
        return false;
    }
  }
  if (r.shapeType == excel::msoFormControl) {
    switch (r.controlKind) {
      case excel::xlButtonControl:
      case excel::xlCheckBox:
      case excel::xlGroupBox:
      case excel::xlLabel:
      case excel::xlOptionButton:
        return true;
      default:
        return false;
    }
  }
  return false;
}

// Copies both ends' arrowhead style, width and length from the line format into the record.
void WriteArrowheads(ObjectRecord& r, excel::LineFormat& line) {
  r.beginArrowStyle = line.BeginArrowheadStyle();
  r.beginArrowWidth = line.BeginArrowheadWidth();
  r.beginArrowLength = line.BeginArrowheadLength();
  r.endArrowStyle = line.EndArrowheadStyle();
  r.endArrowWidth = line.EndArrowheadWidth();
  r.endArrowLength = line.EndArrowheadLength();
}

void MakeFlatLine(ObjectRecord& r) {
  r.shapeType = excel::msoLine;
  r.autoShapeType = kAutoShapeMixed;
  r.beginArrowStyle = r.endArrowStyle = kArrowheadNone;
  r.beginArrowWidth = r.beginArrowLength = kArrowheadMedium;
  r.endArrowWidth = r.endArrowLength = kArrowheadMedium;
}

// Writes the path to standard output as UTF-8 and flushes it, so the line is out before the file
// is written.
void AnnouncePicture(std::u16string_view path) {
  std::printf("Prepare to save the pricture %s.\n", Utf16ToUtf8(path).c_str());
  std::fflush(stdout);
}

// An ActiveX check box: its automation object's type is "IMdcCheckBox". Any failure skips the
// shape quietly.
bool ReadActiveXCheckBox(excel::Shape& shape, ObjectRecord& r) {
  try {
    auto ole = shape.OLEFormat();
    if (!ole) return false;
    auto object = ole->Object();
    if (!object) return false;
    const com::Variant inner = com::GetProperty(object.get(), u"Object");
    if (inner.vt() != com::VT_DISPATCH || !inner.dispatch()) return false;
    // Only an ActiveX check box is accepted. Any other control, or a missing inner dispatch
    // object, makes the caller drop the shape.
    if (com::GetTypeName(inner.dispatch().get()) != u"IMdcCheckBox") return false;
    const com::Variant value = com::GetProperty(inner.dispatch().get(), u"Value");
    // A Value that is not a boolean leaves valueOrOrientation as it was; the kind becomes 1 either
    // way.
    if (value.vt() == com::VT_BOOL) r.valueOrOrientation = value.ToBool() ? 1 : 0;
    r.controlKind = 1;
    return true;
  } catch (...) {
    return false;
  }
}

void ReadFormControl(CXVXAddin& addin, excel::Shape& shape, ObjectRecord& r) {
  // The reported form-control type becomes the record's control kind. List boxes are changed to
  // kListBoxKind below, and every other kind keeps the reported value.
  r.controlKind = shape.FormControlType();
  auto control = shape.ControlFormat();
  switch (r.controlKind) {
    case excel::xlCheckBox:
    case excel::xlOptionButton:
      r.valueOrOrientation = control->Value();
      break;
    case excel::xlScrollBar:
      r.valueOrOrientation = control->Value();
      r.controlMax = control->Max();
      r.controlMin = control->Min();
      break;
    case excel::xlDropDown:
      try {
        // ListIndex is 1-based, and 0 or less means nothing is chosen, so no text is read.
        const std::int32_t index = control->ListIndex();
        if (index > 0) {
          std::u16string list = control->ListFillRange();
          // Every "popdowns!" qualifier (9 units) is cut from the fill range before it is
          // resolved. For example, "popdowns!A1:A5" with index 3 gives the text of A3.
          for (auto at = list.find(u"popdowns!"); at != std::u16string::npos;
               at = list.find(u"popdowns!")) {
            list.erase(at, 9);
          }
          auto range = addin.application()->Range(com::Variant(list), com::Variant::Missing());
          CopyToBuffer(r.text, range->Item(index, 1)->Text().ToString());
        }
      } catch (...) {
        // A list that cannot be read gives no text.
      }
      break;
    case excel::xlListBox:
      r.controlKind = kListBoxKind;
      break;
    default:
      break;
  }
}

// Pictures and charts become files; false when a picture gave none (it is not sent).
bool MakePictureFile(ShapeContext& context, excel::Shape& shape, std::int32_t number) {
  // The name depends on the record's shapeType, so charts and pictures get their own kind and
  // extension.
  ObjectRecord& r = context.record;
  const std::u16string path =
      MakePictureFileName(number, context.input.workbookPath, context.input.workbookName,
                          context.sheetName, r.shapeType, context.clock);
  AnnouncePicture(path);
  if (r.shapeType == excel::msoChart) {
    // A chart is exported straight to a PNG at the path and counted as written without a check.
    // Pictures go through the clipboard.
    shape.Chart()->Export(path, com::Variant(std::u16string(u"png")), com::Variant::Missing());
    CopyToBuffer(r.picturePath, path);
    return true;
  }
  shape.Copy();
  // SaveClipboardPicture adds the extension itself, so the path it returns, not `path`, is stored.
  for (std::int32_t attempt = 0; attempt < kPictureAttempts; ++attempt) {
    const std::u16string written = SaveClipboardPicture(path, context.clock);
    if (!written.empty()) {
      CopyToBuffer(r.picturePath, written);
      return true;
    }
    // The wait follows every failed try, including the last.
    context.clock.Sleep(kPictureRetryWait);
  }
  return false;
}

// The extent is added before the record goes out, so a copy lying on this shape later in the pass,
// or among a group's members, is found and skipped.
void Send(ShapeContext& context, const CShapeGeoExt& extent) {
  context.sent.Add(extent);
  context.addin.signalWindow()->SendRecord(RecordBytes(context.record));
}

}  // namespace

void ReadShape(ShapeContext& context, excel::Shape& shape, std::int32_t number,
               std::int32_t bound) {
  ObjectRecord& r = context.record;
  CXVXAddin& addin = context.addin;
  const ShapePassInput& input = context.input;

  // Each checkpoint names the step reached; ReadShapes puts the last one into its error messages.
  addin.StoreCheckpoint(4110);
  // Left and top become relative to the imported range's origin, so the range-only test below
  // works in range coordinates.
  r.left = shape.Left() - input.originX;
  r.top = shape.Top() - input.originY;
  r.width = shape.Width();
  r.height = shape.Height();
  r.rotation = -shape.Rotation();
  // Hidden shapes, and shapes with both width and height 0, are dropped before anything is
  // recorded. A line with only one zero dimension goes on.
  if (shape.Visible() == excel::msoFalse) return;
  if (IsZero(r.width) && IsZero(r.height)) return;

  CShapeGeoExt extent;
  extent.Set(r.left, r.top, r.width, r.height, 0, 0);
  // Both integers are 0 here, so the match rests on left, top, width and height alone.
  if (context.sent.Find(extent) >= 0) return;
  if (input.rangeOnly != 0) {
    const double right = r.left + r.width;
    const double bottom = r.top + r.height;
    // A shape must end inside the range but may start left of or above it. With a range 200 wide,
    // a shape at left 150 and width 60 ends at 210 and is skipped.
    if (right < 0 || right > input.rangeWidth || bottom < 0 || bottom > input.rangeHeight) return;
  }

  addin.StoreCheckpoint(4120);
  // When the add-in supports WMF, an unsupported shape is sent as a flat line or as a metafile
  // picture. Otherwise its record goes out with the geometry and the seeded types only.
  if (!IsSupported(r)) {
    if (addin.supportWMF() != 0) {
      // A shape with one zero dimension is sent as a plain line with no arrowheads instead of a
      // metafile.
      if (IsZero(r.width) || IsZero(r.height)) {
        MakeFlatLine(r);
      } else {
        shape.Copy();
        const std::u16string path =
            MakePictureFileName(number, input.workbookPath, input.workbookName, context.sheetName,
                                r.shapeType, context.clock);
        // When no name is made or the metafile cannot be written, the shape is neither sent nor
        // marked as sent.
        if (path.empty() || !SaveClipboardMetafile(path)) return;
        CopyToBuffer(r.picturePath, path);
      }
    }
    Send(context, extent);
    return;
  }

  addin.StoreCheckpoint(4130);
  switch (r.shapeType) {
    case excel::msoPicture:
      // The pictures bit is checked only for pictures of the mixed auto-shape type; other pictures
      // pass whatever the mask holds.
      if (r.autoShapeType == kAutoShapeMixed && !(input.objectKinds & kImportPictures)) return;
      break;
    case excel::msoChart:
      if (!(input.objectKinds & kImportCharts)) return;
      break;
    case excel::msoGroup: {
      auto members = shape.GroupItems();
      // Members overwrite the record's type fields and are read recursively, numbered past the
      // parent's bound. With 10 shapes on the sheet, a group's three members are numbered 11, 12
      // and 13 for their file names. The group's own extent is never marked as sent.
      const std::int32_t count = members->Count();
      for (std::int32_t j = 1; j <= count; ++j) {
        auto member = members->Item(com::Variant(j));
        r.autoShapeType = member->AutoShapeType();
        r.shapeType = member->Type();
        r.isConnector = member->Connector();
        ReadShape(context, *member, bound + j, bound + count);
      }
      return;
    }
    case excel::msoOLEControlObject:
      if (!(input.objectKinds & kImportControls)) return;
      if (!ReadActiveXCheckBox(shape, r)) return;
      break;
    case excel::msoFormControl:
      if (!(input.objectKinds & kImportControls)) return;
      ReadFormControl(addin, shape, r);
      break;
    default:
      // A flowchart connector is sent as an oval.
      if (r.shapeType == excel::msoAutoShape && r.autoShapeType == kFlowchartConnector) {
        r.autoShapeType = kOval;
      }
      break;
  }

  // The flips and the line and fill formats are read for every supported shape that gets here. The
  // chain below takes only the first branch that matches the type.
  addin.StoreCheckpoint(4140);
  r.horizontalFlip = shape.HorizontalFlip();
  r.verticalFlip = shape.VerticalFlip();
  auto line = shape.Line();
  auto fill = shape.Fill();

  addin.StoreCheckpoint(4150);
  const bool autoShape = r.shapeType == excel::msoAutoShape;
  if (r.shapeType == excel::msoLine) {
    WriteArrowheads(r, *line);
  } else if (autoShape && r.autoShapeType == kRoundedRectangle) {
    r.adjustment1 = shape.Adjustments()->Item(1);
  } else if (autoShape && r.autoShapeType == kAutoShapeMixed && r.isConnector != 0) {
    WriteArrowheads(r, *line);
    r.connectorType = shape.ConnectorFormat()->Type();
    // Only connector types 2 and 3 have their first adjustment read; other connectors leave
    // adjustment1 unchanged.
    if (r.connectorType == 2 || r.connectorType == 3) r.adjustment1 = shape.Adjustments()->Item(1);
  } else if (autoShape && (r.autoShapeType == kArc || IsArrow(r.autoShapeType))) {
    auto adjustments = shape.Adjustments();
    r.adjustment1 = adjustments->Item(1);
    r.adjustment2 = adjustments->Item(2);
  } else if (autoShape && (r.autoShapeType == kOctagon || r.autoShapeType == kIsoscelesTriangle ||
                           r.autoShapeType == kHexagon)) {
    auto adjustments = shape.Adjustments();
    // The adjustment is read only when the shape reports one, so Item(1) is never asked of an
    // empty collection.
    if (adjustments->Count() > 0) r.adjustment1 = adjustments->Item(1);
  } else if (r.shapeType == excel::msoPicture ||
             (r.shapeType == excel::msoChart && r.autoShapeType == kAutoShapeMixed)) {
    addin.StoreCheckpoint(4155);
    // A picture that yields no file is dropped without being marked as sent; charts always
    // continue.
    if (!MakePictureFile(context, shape, number)) return;
  }

  addin.StoreCheckpoint(4160);
  r.lineWeight = line->Weight();
  r.lineTransparency = line->Transparency();
  r.lineDashStyle = line->DashStyle();
  r.lineVisible = line->Visible();
  r.lineColor = line->ForeColor()->RGB();
  r.fillTransparency = fill->Transparency();
  r.fillVisible = fill->Visible();
  r.fillColor = fill->ForeColor()->RGB();

  addin.StoreCheckpoint(4170);
  if (CarriesText(r)) {
    // Text shapes with a zero width or height are dropped here, after their formats were read,
    // while other flat shapes are sent.
    if (IsZero(r.width) || IsZero(r.height)) return;
    ReadShapeText(shape, r, r.shapeType);
  }
  addin.StoreCheckpoint(4180);
  Send(context, extent);
}

namespace {

// The active window's zoom set to 100 for the pass and set back afterwards (2007 and later).
class ZoomAt100 {
 public:
  // Only versions above 11 are changed. With no active window nothing is saved, and Restore does
  // nothing.
  ZoomAt100(CXVXAddin& addin) : addin_(addin) {
    if (addin_.excelVersion() <= 11) return;
    window_ = addin_.application()->ActiveWindow();
    if (!window_) return;
    saved_ = window_->Zoom().ToDouble();
    // A zoom already at 100 is left alone, so Restore has nothing to put back.
    if (std::fabs(saved_ - 100) >= kTolerance) {
      changed_ = true;
      window_->PutZoom(com::Variant(std::int32_t{100}));
    }
  }
  // Sets the zoom back to the value read.
  void Restore() {
    // changed_ is cleared first, so a second call does nothing. There is no destructor, so the
    // zoom is set back only through this call.
    if (!changed_) return;
    changed_ = false;
    window_->PutZoom(com::Variant(saved_));
  }

 private:
  CXVXAddin& addin_;
  com::ComPtr<excel::Window> window_;
  double saved_ = 100;
  bool changed_ = false;
};

}  // namespace

// shapeNumber belongs to the caller and holds the 1-based index of the top-level shape being read,
// so after a throw it names the shape that failed.
void ReadShapes(CXVXAddin& addin, excel::Worksheet& worksheet, std::int32_t& shapeNumber,
                const ShapePassInput& input, WaitClock& clock) {
  addin.StoreCheckpoint(4010);
  auto shapes = worksheet.Shapes();
  const std::int32_t count = shapes->Count();
  // An empty sheet returns before the zoom is touched or a dialog is made.
  if (count < 1) return;
  addin.StoreCheckpoint(4020);
  ZoomAt100 zoom(addin);
  CShapeGeoExtArray sent;
  std::unique_ptr<CProgressDialog> progress;
  if (count >= kProgressFrom) {
    progress = std::make_unique<CProgressDialog>();
    progress->Create();
    progress->SetLabel(Format(u"Reading %ld shapes.", count));
    progress->ShowWindow(win::SW_SHOW);
    if (auto* bar = progress->bar()) {
      bar->SetRange(0, count);
      bar->SetPos(0);
      bar->SetStep(1);
    }
  }
  addin.StoreCheckpoint(4030);
  // The context keeps only a view of this name, so the string must outlive the loop.
  const std::u16string sheetName = worksheet.Name();

  ObjectRecord record;
  ShapeContext context{addin, record, worksheet, input, sheetName, sent, clock};
  for (std::int32_t i = 1; i <= count; ++i) {
    shapeNumber = i;
    // The record is cleared once per top-level shape; a group's members share it without a clear.
    ClearObjectRecord(record);
    try {
      addin.StoreCheckpoint(4040);
      auto shape = shapes->Item(com::Variant(i));
      record.autoShapeType = shape->AutoShapeType();
      record.shapeType = shape->Type();
      record.isConnector = shape->Connector();
      ReadShape(context, *shape, i, count);
    } catch (const com::ComError& e) {
      const std::u16string text =
          Format(u"Vornetrix - AutoShapes Error: %s, %d, %d. Throw COM error ...", e.ErrorMessage(),
                 addin.checkpoint(), shapeNumber);
      OutputDebugStringW(text);
      // A rejected call closes the dialog and restores the zoom before the error leaves the pass.
      // Any other error is shown, unless funcState is 2, and the pass moves on to the next shape.
      if (static_cast<std::uint32_t>(e.Error()) == excel::kCallRejected) {
        progress.reset();
        zoom.Restore();
        throw;
      }
      if (input.funcState != 2) ui::AfxMessageBox(text);
    } catch (...) {
      if (input.funcState != 2) {
        ui::AfxMessageBox(Format(u"Vornetrix - Unknown AutoShapes Error: %d, %d.",
                                 addin.checkpoint(), shapeNumber));
      }
    }
    if (progress) {
      // The bar steps for failed shapes too, so it reaches count at the end.
      if (auto* bar = progress->bar()) bar->StepIt();
    }
  }
  progress.reset();
  zoom.Restore();
}

}  // namespace vx
