/*
 * Compares the art names listed by the code with a freshly loaded library and sorts the
 * differences into the lists of a report. The names are split into well-formed and malformed
 * first, so the malformed ones are reported even when the library fails to load. The report counts
 * as ok when all its lists are empty.
 */
#include "runtime/art/ArtChecker.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "runtime/art/ArtLibrary.hpp"
#include "runtime/lang/Error.hpp"

namespace rt {
namespace {

// The casts matter: std::isalnum and std::isdigit are undefined for a negative char.
bool isClassName(const std::string& name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

}  // namespace

bool ArtCheckReport::ok() const noexcept {
  return errors.empty() && missing.empty() && unused.empty() && malformed.empty() && missingFiles.empty();
}

std::vector<std::string> ArtCheckReport::lines() const {
  std::vector<std::string> out;
  auto add = [&](const char* what, const std::vector<std::string>& list) {
    for (const std::string& item : list) out.push_back(std::string(what) + ": " + item);
  };
  add("error", errors);
  add("missing", missing);
  add("unused", unused);
  add("malformed", malformed);
  add("missing file", missingFiles);
  return out;
}

ArtCheckReport checkArtLibrary(const std::string& manifestPath, const std::vector<std::string>& namesInCode) {
  ArtCheckReport report;
  // A set, so a name the code lists twice is reported once, and in text order.
  std::set<std::string> asked;
  for (const std::string& name : namesInCode) {
    if (isClassName(name))
      asked.insert(name);
    else if (std::find(report.malformed.begin(), report.malformed.end(), name) == report.malformed.end())
      report.malformed.push_back(name);
  }
  std::optional<ArtLibrary> library;
  try {
    library = ArtLibrary::load(manifestPath);
  } catch (const Error& e) {
    // Without a library there is nothing to compare, so the other lists stay empty apart from
    // malformed.
    report.errors.push_back(e.what());
    return report;
  }
  for (const std::string& name : asked)
    if (!library->has(name)) report.missing.push_back(name);
  std::vector<std::string> usedByClips = library->namesUsedByClips();
  std::set<std::string> used(usedByClips.begin(), usedByClips.end());
  for (const std::string& name : library->names()) {
    // A picture shown just as a child of some clip counts as used, though the code does not list
    // it.
    if (!asked.count(name) && !used.count(name)) report.unused.push_back(name);
    std::error_code error;  // an over-long name or a loop of links is a missing file, not a crash
    if (library->kindOf(name) == ArtLibrary::Kind::Sound &&
        !std::filesystem::is_regular_file(library->soundFile(name), error))
      report.missingFiles.push_back(name + " (" + library->soundFile(name) + ")");
  }
  return report;
}

}  // namespace rt
