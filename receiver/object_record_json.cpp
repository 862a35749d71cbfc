/*
 * Recognises object records among WM_COPYDATA payloads and writes one as a JSON object.
 * IsObjectRecord checks the payload's length and its leading unsigned size field.
 * AppendObjectRecordJson requires exactly that length, copies the payload into a local
 * ObjectRecord, and writes the numeric members in record order and then the three texts.
 */
#include "receiver/object_record_json.h"

#include <cstring>
#include <stdexcept>

#include "link/object_record.h"
#include "receiver/json_writer.h"
#include "receiver/record_text.h"

namespace vx::receiver {

bool IsObjectRecord(std::span<const std::uint8_t> payload) {
  // The length is checked first, so the four-byte read below stays inside the payload.
  if (payload.size() != sizeof(ObjectRecord)) return false;
  std::uint32_t size = 0;
  std::memcpy(&size, payload.data(), sizeof size);
  return size == kObjectRecordSize;
}

void AppendObjectRecordJson(std::string& out, std::span<const std::uint8_t> payload) {
  // Throws before the writer is made, so a payload of the wrong length leaves out untouched.
  if (payload.size() != sizeof(ObjectRecord)) throw std::invalid_argument("not an object record");
  ObjectRecord r;
  // Copying into a local record means the payload needs no particular alignment, at the cost of
  // one full copy per record.
  std::memcpy(&r, payload.data(), sizeof r);
  // The object is appended after whatever out already holds; the closing End cuts out back to the
  // bytes written.
  JsonObjectWriter json(out);
  json.Text("msg", "object");
  json.Integer("size", r.size);
  json.Real("left", r.left);
  json.Real("top", r.top);
  json.Real("width", r.width);
  json.Real("height", r.height);
  json.Real("rotation", r.rotation);
  json.Real("fontSize", r.fontSize);
  json.Real("lineWeight", r.lineWeight);
  json.Real("lineTransparency", r.lineTransparency);
  json.Real("fillTransparency", r.fillTransparency);
  json.Real("adjustment1", r.adjustment1);
  json.Real("adjustment2", r.adjustment2);
  json.Integer("lineVisible", r.lineVisible);
  json.Integer("lineColor", r.lineColor);
  json.Integer("lineDashStyle", r.lineDashStyle);
  json.Integer("beginArrowStyle", r.beginArrowStyle);
  json.Integer("beginArrowLength", r.beginArrowLength);
  json.Integer("beginArrowWidth", r.beginArrowWidth);
  json.Integer("endArrowStyle", r.endArrowStyle);
  json.Integer("endArrowLength", r.endArrowLength);
  json.Integer("endArrowWidth", r.endArrowWidth);
  json.Integer("fillColor", r.fillColor);
  json.Integer("fillVisible", r.fillVisible);
  json.Integer("verticalFlip", r.verticalFlip);
  json.Integer("horizontalFlip", r.horizontalFlip);
  json.Integer("shapeType", r.shapeType);
  json.Integer("autoShapeType", r.autoShapeType);
  json.Integer("controlKind", r.controlKind);
  json.Integer("valueOrOrientation", r.valueOrOrientation);
  json.Integer("controlMax", r.controlMax);
  json.Integer("controlMin", r.controlMin);
  json.Integer("textHAlign", r.textHAlign);
  json.Integer("textVAlign", r.textVAlign);
  json.Integer("fontUnderline", r.fontUnderline);
  json.Integer("fontColor", r.fontColor);
  json.Integer("isConnector", r.isConnector);
  json.Integer("connectorType", r.connectorType);
  json.Integer("fontBold", r.fontBold);
  json.Integer("fontItalic", r.fontItalic);
  // Each text stops at its first NUL, or spans the whole buffer when it has none, and is written
  // as UTF-8.
  json.Text("picturePath", RecordText(r.picturePath));
  json.Text("fontName", RecordText(r.fontName));
  json.Text("text", RecordText(r.text));
  json.End();
}

}  // namespace vx::receiver
