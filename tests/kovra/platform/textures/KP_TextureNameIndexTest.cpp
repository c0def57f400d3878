#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "kovra/platform/textures/KP_TextureNameIndex.hpp"

namespace {

using TexturePtr = KP_TextureNameIndex::TexturePtr;

// Clip frames differ only in their last letters, which is where the text hash is weakest; a
// thousand of them grow the table several times and make probes wrap past its end.
TEST(KP_TextureNameIndex, EveryAddedNameFindsItsOwnTextureThroughGrowthAndNoOtherNameDoes) {
  KP_TextureNameIndex index;
  EXPECT_EQ(index.find("Box"), nullptr) << "an empty index";

  std::vector<std::string> names = {"Box", "box", "Box0", "", "Lamp", "Lamp0"};
  for (int i = 0; i < 1000; ++i) names.push_back("Frame" + std::to_string(i));
  std::deque<TexturePtr> textures(names.size());  // only their addresses are compared
  for (std::size_t i = 0; i < names.size(); ++i) index.add(names[i], &textures[i]);

  for (std::size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(index.find(names[i]), &textures[i]) << '"' << names[i] << '"';
  for (const char* unknown : {"BOX", "Bo", "Box00", "Lamp1", "Frame1000", "Frame", "frame7", " Box"})
    EXPECT_EQ(index.find(unknown), nullptr) << '"' << unknown << '"';
}

}  // namespace
