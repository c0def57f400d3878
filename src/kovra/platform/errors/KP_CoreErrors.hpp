#pragma once
#include <string_view>

// The framework's error throwers. Each throws a KP_Error whose text is "CORE_ERROR: " followed
// by its fixed message.
class KP_CoreErrors {
 public:
  KP_CoreErrors() = delete;

  [[noreturn]] static void noLayerError();
  [[noreturn]] static void layerExist();
  [[noreturn]] static void noLayerIndexError();
  [[noreturn]] static void cannotCreateRoom();
  [[noreturn]] static void roomIsNotEmpty();
  [[noreturn]] static void layerMaterial();
  [[noreturn]] static void roomIsEmpty();
  [[noreturn]] static void cameraPositionError();
  [[noreturn]] static void cameraSizeError();
  [[noreturn]] static void materialError();
  [[noreturn]] static void abstractClassError();
  [[noreturn]] static void coreClassError();
  [[noreturn]] static void faderError();
  // The name is not part of the message.
  [[noreturn]] static void screenError(std::string_view name);
  [[noreturn]] static void windowError(std::string_view name);
  [[noreturn]] static void screenManagerError();
  [[noreturn]] static void settingsClassError();

 private:
  static constexpr std::string_view CORE_ERROR = "CORE_ERROR: ";
  [[noreturn]] static void showError(std::string_view message);
};
