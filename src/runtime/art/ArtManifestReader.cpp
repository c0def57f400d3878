/*
 * Reads an art manifest into the library data and refuses it with an error at the offending
 * element when a rule is broken. One pass over the top-level elements makes the symbols, sounds
 * and fonts, expanding each child's keys into one pose per frame. Children that refer to a symbol
 * by name are noted during that pass and linked afterwards. A last walk over the linked clips
 * refuses loops, too many instances and too deep nesting. Running totals of pixels and poses grow
 * through the first pass and bound the size of the library.
 */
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

// "Hero_2" passes; "2Hero" and an empty text do not.
bool isClassName(const std::string& name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

std::string inQuotes(const std::string& text) { return "\"" + text + "\""; }

// Leaves out comments and text between elements, so these do not count as unknown elements.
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
  // Comes after the whole first pass, so a child may name a symbol that stands later in the
  // manifest.
  reader.resolveChildren();
  // Follows the symbol pointers of the children, which are null for named children until
  // resolveChildren has run.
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

// The tests run on the double, before the cast, so a huge number is refused instead of overflowing
// an int. 2.5 fails the floor test, and so does NaN, which equals nothing.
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
  // Unnamed symbols report this class name, so a named one could not be told from them.
  if (name == ArtClip::staticClassInfo().shortName())
    doc_.fail(node, "the name " + inQuotes(name) + " is kept for unnamed clips");
  return name;
}

// Checks but records nothing: the caller must add the name to its map afterwards. Names are unique
// across all kinds, not just within one.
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
    // The pointer stays good as more symbols arrive, because adding at the end of a deque does not
    // move its elements.
    data_->symbolsByName.emplace(name, &symbol);
  } else if (kind == "sound") {
    allowAttributes(node, {"name", "file"});
    std::string name = requireName(node);
    claimName(node, name);
    data_->soundFiles.emplace(name, insideAssets(node, "file", doc_.requireText(node, "file")));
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
  std::string path = insideAssets(node, "svg", relativePath);
  // The key is the normalised path, so "a.svg" and "x/../a.svg" share one parsed file. The map
  // holds it by pointer, and pictures refer to it directly.
  auto found = data_->svgFiles.find(path);
  if (found != data_->svgFiles.end()) return *found->second;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error))
    doc_.fail(node, "SVG file " + inQuotes(relativePath) +
                        (std::filesystem::exists(path, error) ? " is not a file" : " not found"));
  try {
    return *data_->svgFiles.emplace(path, SvgFile::load(path)).first->second;
  } catch (const Error& e) {
    // Wraps the loader's message so that the user also learns which manifest element asked for the
    // file.
    doc_.fail(node, "SVG file " + inQuotes(relativePath) + " cannot be read: " + e.what());
  }
}

// Art and sounds come from the assets folder (the manifest folder's parent) and nowhere else:
// no absolute paths, no "../" past it, no symbolic link out of it.
std::string ArtManifestReader::insideAssets(pugi::xml_node node, const char* attribute,
                                            const std::string& relativePath) const {
  namespace fs = std::filesystem;
  const std::string what = "attribute " + inQuotes(attribute) + " ";
  if (relativePath.empty()) doc_.fail(node, what + "is empty");
  if (fs::path(relativePath).is_absolute())
    doc_.fail(node,
              what + inQuotes(relativePath) + " is an absolute path; give a path from the manifest's folder");
  // Works on the text alone: folder "assets/art" and path "../sounds/a.ogg" give
  // "assets/sounds/a.ogg". This form is what the method returns; links are resolved just for the
  // check below.
  const fs::path joined = (fs::path(folder_) / relativePath).lexically_normal();
  std::error_code error;
  // A manifest given without a folder has an empty folder_, which stands for the current one.
  // weakly_canonical follows links and accepts a path whose last parts do not exist.
  const fs::path root =
      fs::weakly_canonical(fs::absolute(folder_.empty() ? "." : folder_, error) / "..", error);
  // The second call is skipped after a failure, since it would otherwise clear the first error.
  const fs::path resolved = error ? fs::path() : fs::weakly_canonical(joined, error);
  if (error) doc_.fail(node, what + inQuotes(relativePath) + " cannot be resolved: " + error.message());
  // With root "/g/assets", the file "/g/assets/sounds/a.ogg" gives "sounds/a.ogg" and passes,
  // while "/g/x.svg" gives "../x.svg" and is refused. An empty result means the two paths have no
  // relation.
  const fs::path inside = resolved.lexically_relative(root);
  if (inside.empty() || *inside.begin() == "..")
    doc_.fail(node,
              what + inQuotes(relativePath) + " leads outside the assets folder " + inQuotes(root.string()));
  return joined.string();
}

double ArtManifestReader::poseNumber(pugi::xml_node node, const char* attribute, double fallback,
                                     double limit) const {
  // The fallback is a default or comes from a pose already checked, so a value beyond the limit
  // was written in this element and requireText below can quote it.
  const double value = doc_.numberOr(node, attribute, fallback);
  if (std::abs(value) > limit)
    doc_.fail(node, "attribute " + inQuotes(attribute) + " must lie from -" + numberToText(limit) + " to " +
                        numberToText(limit) + ", not " + inQuotes(doc_.requireText(node, attribute)));
  return value;
}

// An empty name marks an inline symbol, for which a "name" attribute is refused.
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
    // Checked while reading, so a wrong id shows up at load with its element and not at the first
    // drawing of that frame.
    if (!file.hasElement(id)) doc_.fail(frame, "no element with id " + inQuotes(id) + " in " + inQuotes(svg));
    picture.frameIds.push_back(id);
  }
  if (picture.frameIds.size() > static_cast<std::size_t>(kMaxFrames))
    doc_.fail(node, "more than " + numberToText(kMaxFrames) + " frames");
  // This also gives a picture at least one frame, which the clamp in ArtClip::gotoAndStop needs.
  if (picture.frameIds.empty()) picture.frameIds.emplace_back();  // one frame: the whole file
  // A frame draws inside its file's frame, so this bounds what baking the library takes.
  pixels_ += double(picture.frameIds.size()) * file.frame().width * file.frame().height;
  // Ten frames from a file of 200 by 100 add 200000. Two pictures that share a file both count in
  // full.
  if (pixels_ > kMaxLibraryPixels)
    doc_.fail(node, "the pictures' frames reach more than " + numberToText(kMaxLibraryPixels) +
                        " pixels in all, more than any bake can hold");
  // Must match frameIds in length, because ArtSymbol::geometry indexes the cache by frame without
  // growing it.
  picture.geometryCache.resize(picture.frameIds.size());
  return picture;
}

ArtSymbol& ArtManifestReader::readClip(pugi::xml_node node, std::string name) {
  allowAttributes(node, name.empty() ? std::initializer_list<const char*>{"frames"}
                                     : std::initializer_list<const char*>{"name", "frames"});
  int frames = requireWhole(node, "frames", 1, kMaxFrames);
  // depth_ counts the clips being read at this moment, one inside the other, and so bounds the
  // recursion through readChild. Nesting by name is not visible yet; refuseCycles measures it once
  // the children are linked.
  if (depth_ >= kMaxDepth) doc_.fail(node, "clips nest more than " + numberToText(kMaxDepth) + " deep");
  ArtSymbol& clip =
      data_->symbols.emplace_back(std::move(name), ArtSymbol::Kind::Clip, ArtClip::staticClassInfo());
  clip.frames = frames;
  // Kept so that refuseCycleFrom can point at the clip's element in its messages.
  clipNodes_[&clip] = node;
  // Lowers the depth again on every way out, including an error thrown by a nested element.
  struct Nesting {
    int& depth;
    explicit Nesting(int& d) : depth(++d) {}
    ~Nesting() { --depth; }
  } nesting(depth_);
  for (pugi::xml_node child : elementsOf(node)) {
    std::string kind = child.name();
    if (kind == "label")
      readLabel(clip, child);
    else if (kind == "child")
      readChild(clip, child);
    else
      doc_.fail(child, "unknown element <" + kind + "> (expected <label> or <child>)");
  }
  // Labels may be written in any order. readLabel allows one per frame, so the sorted order has no
  // ties.
  std::sort(clip.labels.begin(), clip.labels.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
  return clip;
}

void ArtManifestReader::readLabel(ArtSymbol& clip, pugi::xml_node node) {
  allowAttributes(node, {"name", "frame"});
  std::string name = doc_.requireText(node, "name");
  if (name.empty()) doc_.fail(node, "attribute \"name\" is empty");
  // clip.frames must be set before the labels are read, as it is the upper limit here.
  int frame = requireWhole(node, "frame", 1, clip.frames);
  for (const FrameLabel& other : clip.labels) {
    if (other.name == name) doc_.fail(node, "the label " + inQuotes(name) + " is already used");
    if (other.frame == frame)
      doc_.fail(node, "frame " + numberToText(frame) + " already has the label " + inQuotes(other.name));
  }
  clip.labels.push_back({name, frame});
}

// Attributes left out keep the value of the previous key: after x 10, y 5, a key with just x 30
// gives 30, 5. In the same way `linear` is left as it was unless "tween" is given, so a tween
// carries on from key to key.
ArtPose ArtManifestReader::readPose(pugi::xml_node node, const ArtPose& previous, bool& linear) const {
  ArtPose pose;
  pose.x = poseNumber(node, "x", previous.x, kMaxPosition);
  pose.y = poseNumber(node, "y", previous.y, kMaxPosition);
  pose.rotation = poseNumber(node, "rotation", previous.rotation, kMaxRotation);
  pose.scaleX = poseNumber(node, "scaleX", previous.scaleX, kMaxScale);
  pose.scaleY = poseNumber(node, "scaleY", previous.scaleY, kMaxScale);
  // The child's symbol may still be unknown, so this checks the general limit; resolveChildren
  // compares with the child's real frame count.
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
  // The child element itself is the key of frame 1. Items in braces are evaluated left to right,
  // so readPose has set `linear` before it is copied into the key.
  std::vector<Key> keys{{1, readPose(node, ArtPose{}, linear), linear}};
  int largest = keys.front().pose.frame;  // the largest childFrame, checked once the child is known
  pugi::xml_node largestNode = node;
  const ArtSymbol* inlineSymbol = nullptr;
  for (pugi::xml_node part : elementsOf(node)) {
    std::string kind = part.name();
    if (kind == "key") {
      allowAttributes(part, {"frame", "x", "y", "rotation", "scaleX", "scaleY", "childFrame", "tween"});
      // Starts at 2 because frame 1 belongs to the child element; in a clip of one frame, any key
      // is refused.
      int frame = requireWhole(part, "frame", 2, clip.frames);
      if (frame <= keys.back().frame)
        doc_.fail(part, "keys must come in frame order: frame " + numberToText(frame) + " after frame " +
                            numberToText(keys.back().frame));
      ArtPose pose = readPose(part, keys.back().pose, linear);
      // Strictly larger, so among equal values the error names the first element that used it.
      if (pose.frame > largest) largest = pose.frame, largestNode = part;
      keys.push_back({frame, pose, linear});
    } else if (kind == "picture" || kind == "clip") {
      // Refuses both a second inline symbol and an inline symbol next to the attribute.
      if (inlineSymbol || node.attribute("symbol"))
        doc_.fail(part,
                  "a child shows one symbol: either attribute \"symbol\" or one inline <picture> or <clip>");
      if (part.attribute("name")) doc_.fail(part, "an inline symbol has no name (it is a \"MovieClip\")");
      // May add symbols and recurse into further clips; `clip` stays valid because the deque does
      // not move its elements.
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
  // A clip of 100 frames with 3 children adds 300. The total is checked before expand allocates
  // the poses.
  poses_ += clip.frames;
  if (poses_ > kMaxPoses)
    doc_.fail(node, "the clips' children reach more than " + numberToText(double(kMaxPoses)) +
                        " poses (frames times children) in all");
  // The symbol is null here for a child given by name, until resolveChildren fills it in.
  clip.children.push_back(ArtChildTrack{inlineSymbol, expand(keys, clip.frames)});
  // Stores the index and not a pointer to the track, since the vector of children may move its
  // elements as it grows.
  children_.push_back(ChildSource{&clip, clip.children.size() - 1, symbolName, node, largest, largestNode});
}

// Keys must start at frame 1 and rise strictly, as readChild ensures. Then some key covers every
// frame, and the division below is by at least 1.
std::vector<ArtPose> ArtManifestReader::expand(const std::vector<Key>& keys, int frames) {
  std::vector<ArtPose> poses;
  poses.reserve(static_cast<std::size_t>(frames));
  std::size_t k = 0;
  for (int f = 1; f <= frames; ++f) {
    while (k + 1 < keys.size() && keys[k + 1].frame <= f) ++k;
    const Key& from = keys[k];
    // A held key keeps its pose until the next one; the last key holds to the end of the clip,
    // even if it is linear.
    if (!from.linear || k + 1 == keys.size()) {
      poses.push_back(from.pose);
      continue;
    }
    const Key& to = keys[k + 1];
    // With x 0 at frame 1 and x 40 at frame 5, frame 2 gives t = 1/4 and x 10. Frame 5 itself
    // starts from the second key.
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
    // An empty name means an inline symbol, whose pointer is already set; readChild refuses an
    // empty "symbol" attribute, so the two cases cannot be confused.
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
    // Checking the largest value is enough, because expand holds the child's frame and makes no
    // new ones. Unchecked, ArtClip would clamp it silently to the child's last frame.
    if (source.largestChildFrame > track.symbol->totalFrames())
      doc_.fail(source.largestChildFrameNode,
                "childFrame " + numberToText(source.largestChildFrame) + " is beyond the " +
                    numberToText(track.symbol->totalFrames()) + " frames of the child");
  }
}

void ArtManifestReader::refuseCycles() const {
  // Finds the element of a child by its clip and index, for the error message about a loop.
  std::map<std::pair<const ArtSymbol*, std::size_t>, pugi::xml_node> nodes;
  for (const ChildSource& s : children_) nodes[{s.clip, s.index}] = s.node;
  std::map<const ArtSymbol*, ClipSize> sizes;
  // Tries every clip as a start, since a loop may be out of reach from the others. Clips measured
  // on an earlier walk are skipped.
  for (const ArtSymbol& symbol : data_->symbols)
    if (symbol.kind == ArtSymbol::Kind::Clip && !sizes.count(&symbol)) refuseCycleFrom(symbol, nodes, sizes);
}

// Depth first with a stack of our own (a chain of clips may be long): reaching a clip that is
// still open closes a loop. Measures what making each clip builds, and how deep it nests.
void ArtManifestReader::refuseCycleFrom(const ArtSymbol& start, const ChildNodes& nodes,
                                        std::map<const ArtSymbol*, ClipSize>& sizes) const {
  // One clip on the way down: `next` is the child to visit next, and `size` starts at 1 for the
  // clip itself.
  struct Open {
    const ArtSymbol* clip;
    std::size_t next = 0;
    ClipSize size{1, 1};
  };
  // Holds the clips now on the stack; just the presence of a key counts, not its value.
  std::map<const ArtSymbol*, bool> open{{&start, true}};
  std::vector<Open> stack{{&start}};
  while (!stack.empty()) {
    Open& top = stack.back();
    if (top.next == top.clip->children.size()) {
      // A copy, because pop_back destroys the entry that `top` refers to.
      const Open done = top;
      sizes[done.clip] = done.size;
      open.erase(done.clip);
      stack.pop_back();
      // A clip with two pictures arrives here with 1 + 2 = 3 instances. A size over the limit is
      // refused before it is added to the parent.
      if (done.size.instances > kMaxInstances)
        doc_.fail(clipNodes_.at(done.clip), "making this clip would make more than " +
                                                numberToText(double(kMaxInstances)) + " art clips");
      if (done.size.depth > kMaxDepth)
        doc_.fail(clipNodes_.at(done.clip), "clips nest more than " + numberToText(kMaxDepth) + " deep");
      if (!stack.empty()) stack.back().size.add(done.size);
      continue;
    }
    // Moves on before going down, so the walk resumes with the following child when this one is
    // done.
    const std::size_t index = top.next++;
    const ArtSymbol& child = *top.clip->children[index].symbol;
    if (child.kind != ArtSymbol::Kind::Clip) {
      ++top.size.instances;
      continue;
    }
    // If A shows B and B shows A, A is still open when B's child is looked at, and the error
    // points at that child.
    if (open.count(&child))
      doc_.fail(nodes.at({top.clip, index}), "the clip " + inQuotes(child.name) + " would contain itself");
    // Without the stored sizes, 20 clips that each show the next one twice would take about a
    // million visits.
    if (auto known = sizes.find(&child); known != sizes.end()) {
      top.size.add(known->second);
      continue;
    }
    open[&child] = true;
    // The push may move the stack's entries, so `top` must not be used after it; the loop fetches
    // it again.
    stack.push_back({&child});
  }
}

}  // namespace rt::detail
