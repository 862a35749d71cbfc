// The layer and colour page: the drawing's layers and colours, the registry load and save,
// the colour rules, the layer-name check and its record in option files.
#include "options/layer_color_page.h"

#include <algorithm>
#include <array>

#include "options/options_sheet.h"
#include "options/settings_store.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/presenter.h"
#include "resources/options_ids.h"

namespace vx {
namespace {

using namespace resources;

// Each of the five layer boxes gets every layer name from the block. They share one drop-down
// width, and SetTableLabels enables or disables them together.
constexpr std::array kLayerBoxes = {IDC_BORDER_LAYER, IDC_TEXT_LAYER, IDC_SHAPE_LAYER,
                                    IDC_IMAGE_LAYER, IDC_FILL_LAYER};
constexpr std::array kColourPickers = {IDC_THIN_COLOUR, IDC_THICK_COLOUR, IDC_REGULAR_COLOUR,
                                       IDC_BOLD_COLOUR};

// Widths for sizing the layer lists' drop-downs: the dialog font's average character, a
// vertical scroll bar and a window edge.
constexpr int kAverageCharWidth = 6;
constexpr int kScrollBarWidth = 17;
constexpr int kEdgeWidth = 2;

// Stored indices are list index + 1; anything below 1 reads as the first entry.
std::int32_t ReadColourIndex(std::u16string_view section, const settings::Setting& setting) {
  // A stored 3 gives index 2. A stored 0, a missing value (read as 0) or a negative value gives -1
  // or less, which becomes 0.
  return std::max(CRegistry::ReadInt(section, setting.name, 0) - 1, 0);
}

}  // namespace

// Built from kInvalidLayerCharacters, so the message lists exactly the characters that OnOK checks
// for.
std::u16string InvalidLayerNameMessage() {
  return u"Invalid characters in layer name.\n\nThe following characters are not valid in "
         u"layer names:\n" +
         std::u16string(kInvalidLayerCharacters);
}

CLayerColorPage::CLayerColorPage(COptionsSheet& sheet) : COptionsPage(kLayerColorPage, sheet) {}

bool CLayerColorPage::OnInitDialog() {
  // Attaching the pickers fills each with the built-in palette.
  for (const int id : kColourPickers)
    SubclassDlgItem<controls::CColourPickerCB>(id);
  // The pickers are attached before the base initialisation, so they already hold the built-in
  // palette when Load may refill them from the block.
  COptionsPage::OnInitDialog();
  Load();
  // Load has pushed the members to the controls, and both rules read them back to enable the
  // pickers; both rules also mark the page modified.
  BorderColourRule();
  TextColourRule();
  return true;
}

void CLayerColorPage::DoDataExchange(ui::DataExchange& dx) {
  ui::DDX_Text(dx, IDC_BORDER_LAYER, borderLayer);
  ui::DDX_Text(dx, IDC_TEXT_LAYER, textLayer);
  ui::DDX_Text(dx, IDC_SHAPE_LAYER, shapeLayer);
  ui::DDX_Text(dx, IDC_IMAGE_LAYER, imageLayer);
  ui::DDX_Text(dx, IDC_FILL_LAYER, fillLayer);
  ui::DDX_Check(dx, IDC_FILL_BY_LAYER, fillColorByLayer);
  // The stored index counts from this first button of the group; BorderColourRule enables the
  // pickers only for index 2.
  ui::DDX_Radio(dx, IDC_BORDER_BY_LAYER, borderColourOption);
  ui::DDX_CBIndex(dx, IDC_THIN_COLOUR, thinColour);
  ui::DDX_CBIndex(dx, IDC_THICK_COLOUR, thickColour);
  ui::DDX_Radio(dx, IDC_TEXT_BY_LAYER, textColourOption);
  ui::DDX_CBIndex(dx, IDC_REGULAR_COLOUR, regularColour);
  ui::DDX_CBIndex(dx, IDC_BOLD_COLOUR, boldColour);
}

void CLayerColorPage::FillFromBlock(const LayerBlock& block) {
  // With no layer names, the boxes keep what they hold and their drop-down width is not changed.
  if (!block.layers.empty()) {
    std::size_t widest = 0;
    for (const std::u16string& name : block.layers) {
      for (const int id : kLayerBoxes)
        ComboAt(id)->AddString(name);
      widest = std::max(widest, name.size());
    }
    // A longest name of 10 characters gives 10 * 6 + 6 + 17 + 2 * 2 = 87: the name, one spare
    // character, the scroll bar and an edge on each side.
    const int width = static_cast<int>(widest) * kAverageCharWidth + kAverageCharWidth +
                      kScrollBarWidth + 2 * kEdgeWidth;
    for (const int id : kLayerBoxes)
      ComboAt(id)->SetDroppedWidth(width);
  }
  // Without a colour line, the pickers keep the built-in palette they got when attached.
  if (block.colours) {
    for (const int id : kColourPickers)
      Item<controls::CColourPickerCB>(id)->Refill(*block.colours);
  }
}

void CLayerColorPage::Load() {
  // When no block is published, nothing is added to the lists or pickers, and only the stored
  // values below are loaded.
  if (const std::optional<LayerBlock> block = ReadPublishedLayerBlock()) FillFromBlock(*block);
  const std::u16string section = OptionsSection();
  const auto layer = [&](const settings::Setting& setting) {
    std::u16string name = CRegistry::ReadString(section, setting.name, u"");
    // Save writes "*" for an empty layer, so "*" reads back as empty. Any stored name that holds
    // "*", itself an invalid layer character, is cleared the same way.
    if (name.find(u'*') != std::u16string::npos) name.clear();
    return name;
  };
  borderLayer = layer(settings::BorderLayer);
  textLayer = layer(settings::TextLayer);
  shapeLayer = layer(settings::AutoShapeLayer);
  imageLayer = layer(settings::ImageLayer);
  fillLayer = layer(settings::FillLayer);
  borderColourOption = CRegistry::ReadInt(section, settings::LineClrOpt.name, 1);
  textColourOption = CRegistry::ReadInt(section, settings::TextClrOpt.name, 1);
  thinColour = ReadColourIndex(section, settings::ThinColorIndex);
  thickColour = ReadColourIndex(section, settings::ThickColorIndex);
  regularColour = ReadColourIndex(section, settings::RegularColorIndex);
  boldColour = ReadColourIndex(section, settings::BoldColorIndex);
  fillColorByLayer = CRegistry::ReadInt(section, settings::FillColorByLayer.name, 0);
  // TableObjOpt holds the object page's table choice; only the value 1 switches to the table-style
  // labels.
  SetTableLabels(CRegistry::ReadInt(section, settings::TableObjOpt.name, 0) != 1);
  UpdateData(false);
}

void CLayerColorPage::SetTableLabels(bool blockMode) {
  // Without a window there are no controls to relabel, so a call made before the page exists does
  // nothing.
  if (!GetSafeHwnd()) return;
  SetDlgItemText(IDC_FILL_BY_LAYER,
                 blockMode ? u"Fill Color By Layer" : u"Apply Table Style's Fill Color");
  SetDlgItemText(IDC_BORDER_BY_LAYER, blockMode ? u"By Layer" : u"Table Style");
  SetDlgItemText(IDC_TEXT_BY_LAYER, blockMode ? u"By Layer" : u"Table Style");
  for (const int id : kLayerBoxes)
    Enable(id, blockMode);
}

void CLayerColorPage::OnOK() {
  for (const int id : kLayerBoxes) {
    // The live control texts are checked before UpdateData, so a bad name stops OK with the
    // members and the registry unchanged; the fill layer box is checked as well.
    if (GetDlgItem(id)->text().find_first_of(kInvalidLayerCharacters) != std::u16string::npos) {
      ui::AfxMessageBox(InvalidLayerNameMessage(), ui::MB_OK);
      return;
    }
  }
  if (!UpdateData(true)) return;
  Save();
  WriteActivePageIndex();
}

void CLayerColorPage::Save() {
  const std::u16string section = OptionsSection();
  const auto layer = [&](const settings::Setting& setting, const std::u16string& name) {
    // An empty layer is stored as "*", which Load turns back into an empty name.
    CRegistry::WriteString(section, setting.name, name.empty() ? std::u16string(u"*") : name);
  };
  layer(settings::BorderLayer, borderLayer);
  layer(settings::TextLayer, textLayer);
  layer(settings::AutoShapeLayer, shapeLayer);
  layer(settings::ImageLayer, imageLayer);
  layer(settings::FillLayer, fillLayer);
  CRegistry::WriteInt(section, settings::FillColorByLayer.name, fillColorByLayer);
  CRegistry::WriteInt(section, settings::LineClrOpt.name, borderColourOption);
  CRegistry::WriteInt(section, settings::TextClrOpt.name, textColourOption);
  // The reverse of ReadColourIndex: picker index 0 is stored as 1.
  CRegistry::WriteInt(section, settings::ThickColorIndex.name, thickColour + 1);
  CRegistry::WriteInt(section, settings::ThinColorIndex.name, thinColour + 1);
  CRegistry::WriteInt(section, settings::RegularColorIndex.name, regularColour + 1);
  CRegistry::WriteInt(section, settings::BoldColorIndex.name, boldColour + 1);
}

void CLayerColorPage::BorderColourRule() {
  UpdateData(true);
  // Only option 2 uses the thin and thick pickers; options 0 and 1 leave them disabled.
  Enable(IDC_THIN_COLOUR, borderColourOption == 2);
  Enable(IDC_THICK_COLOUR, borderColourOption == 2);
  SetModified(true);
}

void CLayerColorPage::TextColourRule() {
  UpdateData(true);
  Enable(IDC_REGULAR_COLOUR, textColourOption == 2);
  Enable(IDC_BOLD_COLOUR, textColourOption == 2);
  SetModified(true);
}

void CLayerColorPage::OnCommandNotify(int id, int code) {
  switch (id) {
    case IDC_BORDER_BY_LAYER:
    case IDC_BORDER_CONVERT:
    case IDC_BORDER_BY_WEIGHT:
      if (code == ui::BN_CLICKED) BorderColourRule();
      break;
    case IDC_TEXT_BY_LAYER:
    case IDC_TEXT_CONVERT:
    case IDC_TEXT_BY_STYLE:
      if (code == ui::BN_CLICKED) TextColourRule();
      break;
    case IDC_BORDER_LAYER:
    case IDC_TEXT_LAYER:
    case IDC_SHAPE_LAYER:
    case IDC_IMAGE_LAYER:
      // A selection or an edit in one of these layer boxes marks the page modified.
      if (code == ui::CBN_SELCHANGE || code == ui::CBN_EDITCHANGE) SetModified(true);
      break;
    case IDC_THIN_COLOUR:
    case IDC_THICK_COLOUR:
    case IDC_REGULAR_COLOUR:
    case IDC_BOLD_COLOUR:
      if (code == ui::CBN_SELCHANGE) SetModified(true);
      break;
    default:
      break;
  }
}

// Copies the members as the last data exchange left them; no UpdateData runs here.
void CLayerColorPage::WriteRecord(OptionFileContents& contents) {
  LayerPageRecord& r = contents.layer;
  r.borderLayer = borderLayer;
  r.textLayer = textLayer;
  r.shapeLayer = shapeLayer;
  r.imageLayer = imageLayer;
  r.fillLayer = fillLayer;
  r.fillColorByLayer = fillColorByLayer;
  r.borderColourOption = borderColourOption;
  r.textColourOption = textColourOption;
  r.thinColour = thinColour;
  r.thickColour = thickColour;
  r.regularColour = regularColour;
  r.boldColour = boldColour;
}

void CLayerColorPage::ReadRecord(const OptionFileContents& contents) {
  const LayerPageRecord& r = contents.layer;
  const auto take = [](auto& field, const auto& value) {
    // A value the record lacks leaves its field as it is, so a partial record changes only what it
    // holds.
    if (value) field = *value;
  };
  take(borderLayer, r.borderLayer);
  take(textLayer, r.textLayer);
  take(shapeLayer, r.shapeLayer);
  take(imageLayer, r.imageLayer);
  take(fillLayer, r.fillLayer);
  take(fillColorByLayer, r.fillColorByLayer);
  take(borderColourOption, r.borderColourOption);
  take(textColourOption, r.textColourOption);
  take(thinColour, r.thinColour);
  take(thickColour, r.thickColour);
  take(regularColour, r.regularColour);
  take(boldColour, r.boldColour);
  UpdateData(false);
  // The members are pushed to the controls first, because each rule starts with UpdateData(true)
  // and would otherwise read back the old control states.
  BorderColourRule();
  TextColourRule();
}

}  // namespace vx
