// Characters: a stretch of a cell's text and the font it is shown in.
#include <algorithm>

#include "spreadsheet/om/cell_content.h"
#include "spreadsheet/om/cell_fonts.h"
#include "spreadsheet/om/objects.h"
#include "spreadsheet/om/om_object.h"

namespace vx::spreadsheet::om {
namespace {

const com::InterfaceDescription kCharacters{u"Characters", excel::Characters::iid};

class CharactersObject : public OmObject<excel::Characters, kCharacters> {
 public:
  CharactersObject(HostPtr host, BookPtr book, Place place, std::uint32_t start,
                   std::uint32_t length)
      : OmObject(std::move(host)),
        book_(std::move(book)),
        place_(place),
        start_(start),
        length_(length) {}
  std::u16string FaultKey() const override { return PlaceKey(*book_, place_); }

  std::int32_t Count() override {
    Check(u"Count");
    return static_cast<std::int32_t>(Text_().size());
  }
  std::u16string Text() override {
    Check(u"Text");
    return Text_();
  }
  ComPtr<excel::Font> Font() override {
    Check(u"Font");
    std::vector<model::Font> samples;
    CollectFonts(*book_, Cell(), start_, length_, samples);
    return MakeFont(hostPointer(), book_, place_, std::move(samples));
  }

 private:
  const model::Cell* Cell() const {
    return book_->sheet(place_.sheet).cells.Find(place_.area.first);
  }
  std::u16string Text_() const {
    const model::Cell* cell = Cell();
    std::u16string whole;
    if (const model::RichString* text = CellString(*book_, cell)) {
      whole = text->text;
    } else {
      whole = book_->formatter().Text(cell, 0);
    }
    if (start_ >= whole.size()) return {};
    return whole.substr(start_, std::min<std::size_t>(length_, whole.size() - start_));
  }

  BookPtr book_;
  Place place_;
  std::uint32_t start_;
  std::uint32_t length_;
};

}  // namespace

com::ComPtr<excel::Characters> MakeCharacters(HostPtr host, BookPtr book, Place place,
                                              std::uint32_t start, std::uint32_t length) {
  return com::MakeComObject<CharactersObject>(std::move(host), std::move(book), place, start,
                                              length);
}

}  // namespace vx::spreadsheet::om
