#include "runtime/art/ArtManifestReader.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>

#include "runtime/art/ArtClip.hpp"
#include "runtime/lang/Error.hpp"
#include "runtime/lang/Numbers.hpp"

namespace rt::detail {
namespace {

bool isClassName(const std::string& name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

std::string inQuotes(const std::string& text) { return "\"" + text + "\""; }

std::vector<pugi::xml_node> elementsOf(pugi::xml_node node) {
  std::vector<pugi::xml_node> out;
  for (pugi::xml_node child : node.children())
    if (child.type() == pugi::node_element) out.push_back(child);
  return out;
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace

std::shared_ptr<ArtLibraryData> ArtManifestReader::read(const std::string& manifestPath) {
  ArtManifestReader reader(manifestPath);
  pugi::xml_node root = reader.doc_.requireRoot("library");
  reader.allowAttributes(root, {});
  for (pugi::xml_node node : elementsOf(root)) reader.readTopLevel(node);
  reader.resolveChildren();
  reader.refuseCycles();
  return reader.data_;
}

ArtManifestReader::ArtManifestReader(const std::string& manifestPath)
    : doc_(XmlDocument::load(manifestPath)),
      folder_(std::filesystem::path(manifestPath).parent_path().string()),
      data_(std::make_shared<ArtLibraryData>()) {
  data_->manifest = manifestPath;
}

void ArtManifestReader::allowAttributes(pugi::xml_node node, std::initializer_list<const char*> names) const {
  for (pugi::xml_attribute a : node.attributes())
    if (std::none_of(names.begin(), names.end(),
                     [&](const char* n) { return std::strcmp(n, a.name()) == 0; }))
      doc_.fail(node, "unknown attribute " + inQuotes(a.name()));
}

int ArtManifestReader::requireWhole(pugi::xml_node node, const char* attribute, int least, int most) const {
  double value = doc_.requireNumber(node, attribute);
  if (value != std::floor(value) || value < least || value > most)
    doc_.fail(node, "attribute " + inQuotes(attribute) + " must be a whole number from " +
                        numberToText(least) + " to " + numberToText(most) + ", not " +
                        inQuotes(doc_.requireText(node, attribute)));
  return static_cast<int>(value);
}

std::string ArtManifestReader::requireName(pugi::xml_node node) const {
  std::string name = doc_.requireText(node, "name");
  if (!isClassName(name))
    doc_.fail(node, "the name " + inQuotes(name) +
                        " is not a class name (letters, digits and \"_\", not starting with a digit)");
  if (name == ArtClip::staticClassInfo().shortName())
    doc_.fail(node, "the name " + inQuotes(name) + " is kept for unnamed clips");
  return name;
}

void ArtManifestReader::claimName(pugi::xml_node node, const std::string& name) {
  bool taken =
      data_->symbolsByName.count(name) || data_->soundFiles.count(name) || data_->fontFamilies.count(name);
  if (taken) doc_.fail(node, "the name " + inQuotes(name) + " is already taken by an earlier element");
}

void ArtManifestReader::readTopLevel(pugi::xml_node node) {
  std::string kind = node.name();
  if (kind == "picture" || kind == "clip") {
    std::string name = requireName(node);
    claimName(node, name);
    ArtSymbol& symbol = kind == "picture" ? readPicture(node, name) : readClip(node, name);
    data_->symbolsByName.emplace(name, &symbol);
  } else if (kind == "sound") {
    allowAttributes(node, {"name", "file"});
    std::string name = requireName(node);
    claimName(node, name);
    std::string file = doc_.requireText(node, "file");
    if (file.empty()) doc_.fail(node, "attribute \"file\" is empty");
    data_->soundFiles.emplace(name, (std::filesystem::path(folder_) / file).lexically_normal().string());
  } else if (kind == "font") {
    allowAttributes(node, {"name", "family"});
    std::string name = requireName(node);
    claimName(node, name);
    std::string family = doc_.requireText(node, "family");
    if (family.empty()) doc_.fail(node, "attribute \"family\" is empty");
    data_->fontFamilies.emplace(name, family);
  } else {
    doc_.fail(node, "unknown element <" + kind + "> (expected <picture>, <clip>, <sound> or <font>)");
  }
}

const SvgFile& ArtManifestReader::svgFile(pugi::xml_node node, const std::string& relativePath) {
  if (relativePath.empty()) doc_.fail(node, "attribute \"svg\" is empty");
  std::string path = (std::filesystem::path(folder_) / relativePath).lexically_normal().string();
  auto found = data_->svgFiles.find(path);
  if (found != data_->svgFiles.end()) return *found->second;
  if (!std::filesystem::is_regular_file(path))
    doc_.fail(node, "SVG file " + inQuotes(relativePath) + " not found");
  try {
    return *data_->svgFiles.emplace(path, SvgFile::load(path)).first->second;
  } catch (const Error& e) {
    doc_.fail(node, "SVG file " + inQuotes(relativePath) + " cannot be read: " + e.what());
  }
}

ArtSymbol& ArtManifestReader::readPicture(pugi::xml_node node, std::string name) {
  allowAttributes(node, name.empty() ? std::initializer_list<const char*>{"svg"}
                                     : std::initializer_list<const char*>{"name", "svg"});
  std::string svg = doc_.requireText(node, "svg");
  const SvgFile& file = svgFile(node, svg);
  ArtSymbol& picture =
      data_->symbols.emplace_back(std::move(name), ArtSymbol::Kind::Picture, ArtClip::staticClassInfo());
  picture.svg = &file;
  for (pugi::xml_node frame : elementsOf(node)) {
    if (std::string(frame.name()) != "frame")
      doc_.fail(frame, "unknown element <" + std::string(frame.name()) + "> (expected <frame>)");
    allowAttributes(frame, {"id"});
    std::string id = doc_.requireText(frame, "id");
    if (id.empty()) doc_.fail(frame, "attribute \"id\" is empty");
    if (!file.hasElement(id)) doc_.fail(frame, "no element with id " + inQuotes(id) + " in " + inQuotes(svg));
    picture.frameIds.push_back(id);
  }
  if (picture.frameIds.size() > static_cast<std::size_t>(kMaxFrames))
    doc_.fail(node, "more than " + numberToText(kMaxFrames) + " frames");
  if (picture.frameIds.empty()) picture.frameIds.emplace_back();  // one frame: the whole file
  picture.geometryCache.resize(picture.frameIds.size());
  return picture;
}

ArtSymbol& ArtManifestReader::readClip(pugi::xml_node node, std::string name) {
  allowAttributes(node, name.empty() ? std::initializer_list<const char*>{"frames"}
                                     : std::initializer_list<const char*>{"name", "frames"});
  int frames = requireWhole(node, "frames", 1, kMaxFrames);
  ArtSymbol& clip =
      data_->symbols.emplace_back(std::move(name), ArtSymbol::Kind::Clip, ArtClip::staticClassInfo());
  clip.frames = frames;
  for (pugi::xml_node child : elementsOf(node)) {
    std::string kind = child.name();
    if (kind == "label")
      readLabel(clip, child);
    else if (kind == "child")
      readChild(clip, child);
    else
      doc_.fail(child, "unknown element <" + kind + "> (expected <label> or <child>)");
  }
  std::sort(clip.labels.begin(), clip.labels.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
  return clip;
}

void ArtManifestReader::readLabel(ArtSymbol& clip, pugi::xml_node node) {
  allowAttributes(node, {"name", "frame"});
  std::string name = doc_.requireText(node, "name");
  if (name.empty()) doc_.fail(node, "attribute \"name\" is empty");
  int frame = requireWhole(node, "frame", 1, clip.frames);
  for (const FrameLabel& other : clip.labels) {
    if (other.name == name) doc_.fail(node, "the label " + inQuotes(name) + " is already used");
    if (other.frame == frame)
      doc_.fail(node, "frame " + numberToText(frame) + " already has the label " + inQuotes(other.name));
  }
  clip.labels.push_back({name, frame});
}

ArtPose ArtManifestReader::readPose(pugi::xml_node node, const ArtPose& previous, bool& linear) const {
  ArtPose pose;
  pose.x = doc_.numberOr(node, "x", previous.x);
  pose.y = doc_.numberOr(node, "y", previous.y);
  pose.rotation = doc_.numberOr(node, "rotation", previous.rotation);
  pose.scaleX = doc_.numberOr(node, "scaleX", previous.scaleX);
  pose.scaleY = doc_.numberOr(node, "scaleY", previous.scaleY);
  pose.frame =
      node.attribute("childFrame") ? requireWhole(node, "childFrame", 1, kMaxFrames) : previous.frame;
  if (pugi::xml_attribute tween = node.attribute("tween")) {
    std::string how = tween.value();
    if (how != "linear" && how != "hold")
      doc_.fail(node, "attribute \"tween\" must be \"linear\" or \"hold\", not " + inQuotes(how));
    linear = how == "linear";
  }
  return pose;
}

void ArtManifestReader::readChild(ArtSymbol& clip, pugi::xml_node node) {
  allowAttributes(node, {"symbol", "x", "y", "rotation", "scaleX", "scaleY", "childFrame", "tween"});
  bool linear = false;
  std::vector<Key> keys{{1, readPose(node, ArtPose{}, linear), linear}};
  int largest = keys.front().pose.frame;  // the largest childFrame, checked once the child is known
  pugi::xml_node largestNode = node;
  const ArtSymbol* inlineSymbol = nullptr;
  for (pugi::xml_node part : elementsOf(node)) {
    std::string kind = part.name();
    if (kind == "key") {
      allowAttributes(part, {"frame", "x", "y", "rotation", "scaleX", "scaleY", "childFrame", "tween"});
      int frame = requireWhole(part, "frame", 2, clip.frames);
      if (frame <= keys.back().frame)
        doc_.fail(part, "keys must come in frame order: frame " + numberToText(frame) + " after frame " +
                            numberToText(keys.back().frame));
      ArtPose pose = readPose(part, keys.back().pose, linear);
      if (pose.frame > largest) largest = pose.frame, largestNode = part;
      keys.push_back({frame, pose, linear});
    } else if (kind == "picture" || kind == "clip") {
      if (inlineSymbol || node.attribute("symbol"))
        doc_.fail(part,
                  "a child shows one symbol: either attribute \"symbol\" or one inline <picture> or <clip>");
      if (part.attribute("name")) doc_.fail(part, "an inline symbol has no name (it is a \"MovieClip\")");
      inlineSymbol = kind == "picture" ? &readPicture(part, "") : &readClip(part, "");
    } else {
      doc_.fail(part, "unknown element <" + kind + "> (expected <key>, <picture> or <clip>)");
    }
  }
  std::string symbolName;
  if (!inlineSymbol) {
    symbolName = doc_.requireText(node, "symbol");
    if (symbolName.empty()) doc_.fail(node, "attribute \"symbol\" is empty");
  }
  clip.children.push_back(ArtChildTrack{inlineSymbol, expand(keys, clip.frames)});
  children_.push_back(ChildSource{&clip, clip.children.size() - 1, symbolName, node, largest, largestNode});
}

std::vector<ArtPose> ArtManifestReader::expand(const std::vector<Key>& keys, int frames) {
  std::vector<ArtPose> poses;
  poses.reserve(static_cast<std::size_t>(frames));
  std::size_t k = 0;
  for (int f = 1; f <= frames; ++f) {
    while (k + 1 < keys.size() && keys[k + 1].frame <= f) ++k;
    const Key& from = keys[k];
    if (!from.linear || k + 1 == keys.size()) {
      poses.push_back(from.pose);
      continue;
    }
    const Key& to = keys[k + 1];
    double t = double(f - from.frame) / double(to.frame - from.frame);
    ArtPose p = from.pose;  // the child's own frame is held, never blended
    p.x = lerp(from.pose.x, to.pose.x, t);
    p.y = lerp(from.pose.y, to.pose.y, t);
    p.rotation = lerp(from.pose.rotation, to.pose.rotation, t);
    p.scaleX = lerp(from.pose.scaleX, to.pose.scaleX, t);
    p.scaleY = lerp(from.pose.scaleY, to.pose.scaleY, t);
    poses.push_back(p);
  }
  return poses;
}

void ArtManifestReader::resolveChildren() {
  for (ChildSource& source : children_) {
    ArtChildTrack& track = source.clip->children[source.index];
    if (!source.symbolName.empty()) {
      auto found = data_->symbolsByName.find(source.symbolName);
      if (found == data_->symbolsByName.end()) {
        bool other =
            data_->soundFiles.count(source.symbolName) || data_->fontFamilies.count(source.symbolName);
        doc_.fail(source.node, other ? "the symbol " + inQuotes(source.symbolName) +
                                           " is a sound or a font, not a picture or a clip"
                                     : "no picture or clip named " + inQuotes(source.symbolName));
      }
      track.symbol = found->second;
    }
    if (source.largestChildFrame > track.symbol->totalFrames())
      doc_.fail(source.largestChildFrameNode,
                "childFrame " + numberToText(source.largestChildFrame) + " is beyond the " +
                    numberToText(track.symbol->totalFrames()) + " frames of the child");
  }
}

void ArtManifestReader::refuseCycles() const {
  // Depth-first over the clips' children: reaching a clip that is still open closes a loop.
  enum class Mark { Open, Done };
  std::map<const ArtSymbol*, Mark> marks;
  std::map<std::pair<const ArtSymbol*, std::size_t>, pugi::xml_node> nodes;
  for (const ChildSource& s : children_) nodes[{s.clip, s.index}] = s.node;
  std::function<void(const ArtSymbol&)> visit = [&](const ArtSymbol& clip) {
    marks[&clip] = Mark::Open;
    for (std::size_t i = 0; i < clip.children.size(); ++i) {
      const ArtSymbol& child = *clip.children[i].symbol;
      if (child.kind != ArtSymbol::Kind::Clip) continue;
      auto mark = marks.find(&child);
      if (mark == marks.end())
        visit(child);
      else if (mark->second == Mark::Open)
        doc_.fail(nodes.at({&clip, i}), "the clip " + inQuotes(child.name) + " would contain itself");
    }
    marks[&clip] = Mark::Done;
  };
  for (const ArtSymbol& symbol : data_->symbols)
    if (symbol.kind == ArtSymbol::Kind::Clip && !marks.count(&symbol)) visit(symbol);
}

}  // namespace rt::detail
