// Shape.Copy: what the spreadsheet application puts on the clipboard for a shape. A picture
// offers its image bytes first, under the registered name of their format ("PNG", "JFIF"
// for JPEG, "GIF"); every shape then offers a metafile picture drawn from its geometry.
#include <string_view>

#include "platform/clipboard/clipboard.h"
#include "spreadsheet/om/shape_objects.h"
#include "spreadsheet/render/shape_metafile.h"

namespace vx::spreadsheet::om {
namespace {

// The clipboard format name an image format travels under; empty for none.
std::u16string_view ClipboardNameOf(model::ImageFormat format) {
  using F = model::ImageFormat;
  switch (format) {
    case F::Png:
      return u"PNG";
    case F::Jpeg:
      return u"JFIF";
    case F::Gif:
      return u"GIF";
    case F::Bmp:
      return u"BMP";
    case F::Tiff:
      return u"TIFF";
    case F::Emf:
      return u"EMF";
    case F::Wmf:
      return u"WMF";
    case F::Unknown:
      break;
  }
  return {};
}

}  // namespace

void CopyShapeToClipboard(const model::DrawingObject& object) {
  clip::EmptyClipboard();
  if (object.kind == model::ObjectKind::Picture && object.picture &&
      !object.picture->bytes.empty()) {
    const std::u16string_view name = ClipboardNameOf(object.picture->format);
    if (!name.empty()) {
      clip::SetClipboardData(clip::RegisterClipboardFormatW(name),
                             clip::GlobalBlock(object.picture->bytes));
    }
  }
  render::Metafile metafile = render::RenderShapeMetafile(object);
  clip::MetafilePicture picture;
  picture.xExtent = metafile.widthHimetric;
  picture.yExtent = metafile.heightHimetric;
  picture.metafile = std::move(metafile.bytes);
  clip::SetClipboardMetafile(std::move(picture));
}

}  // namespace vx::spreadsheet::om
