#include "spreadsheet/xlsx/relationships.h"

#include "spreadsheet/xlsx/xml_dom.h"

namespace vx::spreadsheet::xlsx {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string PercentDecoded(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
        HexValue(text[i + 2]) >= 0) {
      decoded.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
      i += 2;
    } else {
      decoded.push_back(text[i]);
    }
  }
  return decoded;
}

}  // namespace

std::string RelationshipsPartOf(std::string_view source) {
  const auto slash = source.rfind('/');
  if (slash == std::string_view::npos) return "_rels/" + std::string(source) + ".rels";
  return std::string(source.substr(0, slash + 1)) + "_rels/" +
         std::string(source.substr(slash + 1)) + ".rels";
}

std::string ResolveTarget(std::string_view source, std::string_view target) {
  // A fragment or query is no part of the name.
  target = target.substr(0, target.find_first_of("#?"));
  std::string path;
  if (!target.empty() && target.front() == '/') {
    path = PercentDecoded(target.substr(1));
  } else {
    const auto slash = source.rfind('/');
    path = std::string(slash == std::string_view::npos ? "" : source.substr(0, slash + 1)) +
           PercentDecoded(target);
  }
  std::vector<std::string_view> segments;
  std::string_view rest = path;
  while (!rest.empty()) {
    const auto slash = rest.find('/');
    const std::string_view segment = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    if (segment.empty() || segment == ".") continue;
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
      continue;
    }
    segments.push_back(segment);
  }
  std::string resolved;
  for (const std::string_view segment : segments) {
    if (!resolved.empty()) resolved.push_back('/');
    resolved.append(segment);
  }
  return resolved;
}

bool TypeIs(std::string_view type, std::string_view kind) {
  const auto slash = type.rfind('/');
  return slash != std::string_view::npos && type.substr(slash + 1) == kind;
}

std::vector<Relationship> ReadRelationshipsPart(const std::string& part, std::string_view source,
                                                std::string xml, const LoadLimits& limits) {
  const DomPart dom(part, std::move(xml), limits);
  dom.Root("Relationships", "a relationships");
  std::vector<Relationship> relationships;
  ForEachChild(dom.root(), "Relationship", [&](pugi::xml_node node) {
    Relationship relationship;
    relationship.id = std::string(Attribute(node, "Id").value_or(""));
    relationship.type = std::string(Attribute(node, "Type").value_or(""));
    const std::string_view target = Attribute(node, "Target").value_or("");
    relationship.external = Attribute(node, "TargetMode").value_or("") == "External";
    relationship.target =
        relationship.external ? std::string(target) : ResolveTarget(source, target);
    relationships.push_back(std::move(relationship));
  });
  return relationships;
}

}  // namespace vx::spreadsheet::xlsx
