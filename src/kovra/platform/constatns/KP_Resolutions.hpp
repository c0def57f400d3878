/*
 * A compile-time table of landscape screens, each written as width, height, pixels per inch and
 * aspect label. Several entries share a size and differ in density, so a size alone does not
 * identify a device. ORIGINAL is a KP_Size and not a record, so it cannot stand where a record is
 * expected.
 */
#pragma once
#include "kovra/platform/constatns/KP_ResolutionRecord.hpp"
#include "kovra/platform/data/KP_Size.hpp"

// Device screens for simulating a device on a desktop.
class KP_Resolutions {
 public:
  KP_Resolutions() = delete;

  // The retina iPads are recorded 1532 high, not 1536: screen comparisons use these values as they are.
  static constexpr KP_ResolutionRecord IPHONE_3GS{480, 320, 326, "3:2"};
  static constexpr KP_ResolutionRecord IPHONE_4{960, 640, 326, "3:2"};
  // The label is nominal: 1136 / 640 is 1.775, while 16:9 is about 1.778.
  static constexpr KP_ResolutionRecord IPHONE_5{1136, 640, 326, "16:9"};
  static constexpr KP_ResolutionRecord IPHONE_6{1334, 750, 326, "16:9"};
  static constexpr KP_ResolutionRecord IPHONE_6_PLUS{1920, 1080, 326, "16:9"};
  static constexpr KP_ResolutionRecord IPAD{1024, 768, 132, "4:3"};
  // Differs from IPAD only in density, 163 against 132.
  static constexpr KP_ResolutionRecord IPAD_MINI{1024, 768, 163, "4:3"};
  static constexpr KP_ResolutionRecord IPAD_RETINA{2048, 1532, 264, "4:3"};
  static constexpr KP_ResolutionRecord IPAD_MINI_RETINA{2048, 1532, 326, "4:3"};
  // The ANDROID names spell out width, height and density, so a changed value needs a changed
  // name.
  static constexpr KP_ResolutionRecord ANDROID_320x240_120{320, 240, 120, "4:3"};
  static constexpr KP_ResolutionRecord ANDROID_400x240_120{400, 240, 120, "5:3"};
  static constexpr KP_ResolutionRecord ANDROID_432x240_120{432, 240, 120, "9:5"};
  static constexpr KP_ResolutionRecord ANDROID_480x320_160{480, 320, 160, "3:2"};
  static constexpr KP_ResolutionRecord ANDROID_800x480_160{800, 480, 160, "5:3"};
  static constexpr KP_ResolutionRecord ANDROID_800x480_240{800, 480, 240, "5:3"};
  static constexpr KP_ResolutionRecord ANDROID_800x480_120{800, 480, 120, "5:3"};
  static constexpr KP_ResolutionRecord ANDROID_854x480_120{854, 480, 120, "10:6"};
  static constexpr KP_ResolutionRecord ANDROID_854x480_160{854, 480, 160, "10:6"};
  // 20:12 is the same ratio as 10:6 but another text, so a comparison of labels sets this entry
  // apart from the other two of 854x480.
  static constexpr KP_ResolutionRecord ANDROID_854x480_240{854, 480, 240, "20:12"};
  static constexpr KP_ResolutionRecord ANDROID_960x540_213{960, 540, 213, "16:9"};
  // The label is the size in lowest terms: 1024 and 600 divided by 8 give 128:75.
  static constexpr KP_ResolutionRecord ANDROID_1024x600_160{1024, 600, 160, "128:75"};
  static constexpr KP_ResolutionRecord ANDROID_1200x768_320{1200, 768, 320, "25:16"};
  static constexpr KP_ResolutionRecord ANDROID_1280x720_240{1280, 720, 240, "16:9"};
  static constexpr KP_ResolutionRecord ANDROID_1280x720_320{1280, 720, 320, "16:9"};
  static constexpr KP_ResolutionRecord ANDROID_1280x800_160{1280, 800, 160, "8:5"};
  static constexpr KP_ResolutionRecord ANDROID_1400x900_240{1400, 900, 240, "14:9"};
  // Both sides divided by 48 give 38:25.
  static constexpr KP_ResolutionRecord ANDROID_1824x1200_320{1824, 1200, 320, "38:25"};
  static constexpr KP_ResolutionRecord ANDROID_1920x1080_320{1920, 1080, 320, "16:9"};
  static constexpr KP_ResolutionRecord ANDROID_1920x1080_480{1920, 1080, 480, "16:9"};
  static constexpr KP_ResolutionRecord ANDROID_1920x1200_240{1920, 1200, 240, "8:5"};
  static constexpr KP_ResolutionRecord ANDROID_1920x1200_320{1920, 1200, 320, "8:5"};
  static constexpr KP_ResolutionRecord ANDROID_2560x1600_320{2560, 1600, 320, "8:5"};

  // Holds no size.
  static constexpr KP_Size ORIGINAL{};
};
