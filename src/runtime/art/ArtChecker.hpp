#pragma once
#include <string>
#include <vector>

namespace rt {

// What the art checker found. Content rules the game relies on add lists of their own.
struct ArtCheckReport {
  std::vector<std::string> errors;        // the manifest or one of its SVGs does not load
  std::vector<std::string> missing;       // names the code asks for that the library lacks
  std::vector<std::string> unused;        // library names that neither the code nor a clip uses
  std::vector<std::string> malformed;     // names in the code's lists that are no class names
  std::vector<std::string> missingFiles;  // sounds whose file is not there

  bool ok() const noexcept;
  // One line per finding, "missing: Name", "unused: Name", ...
  std::vector<std::string> lines() const;
};

// Loads the manifest and compares it with every art name the code lists.
ArtCheckReport checkArtLibrary(const std::string& manifestPath, const std::vector<std::string>& namesInCode);

}  // namespace rt
