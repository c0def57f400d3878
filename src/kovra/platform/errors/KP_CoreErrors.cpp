/*
 * Turns each named failure into a throw through one shared helper, so the prefix is joined on in a
 * single place and control never returns to the caller. Callers lean on that: KP_Map::addRoom
 * makes its range and slot checks with these calls and needs no return after them, since its later
 * lines run only when no check threw.
 */
#include "kovra/platform/errors/KP_CoreErrors.hpp"

#include "kovra/platform/errors/KP_Error.hpp"

void KP_CoreErrors::showError(std::string_view message) {
  // Both views are copied into strings because two string_views cannot be joined with +; "Room is
  // empty" leaves as "CORE_ERROR: Room is empty".
  throw KP_Error(std::string(CORE_ERROR) + std::string(message));
}

void KP_CoreErrors::noLayerError() { showError("There is no registered layer with this name."); }
void KP_CoreErrors::layerExist() { showError("The layer with this name is already exist."); }
void KP_CoreErrors::noLayerIndexError() { showError("There is no registered layer with this index"); }
void KP_CoreErrors::cannotCreateRoom() { showError("blah"); }
void KP_CoreErrors::roomIsNotEmpty() { showError("blah"); }
void KP_CoreErrors::layerMaterial() { showError("You can use only one material in layer."); }
void KP_CoreErrors::roomIsEmpty() { showError("Room is empty"); }
void KP_CoreErrors::cameraPositionError() { showError("Camera position error"); }
void KP_CoreErrors::cameraSizeError() { showError("Unable to change camera size."); }
void KP_CoreErrors::materialError() { showError("Material error."); }
void KP_CoreErrors::abstractClassError() { showError("Abstract class error."); }
void KP_CoreErrors::coreClassError() { showError("Core class error."); }
void KP_CoreErrors::faderError() { showError("Fader error."); }
void KP_CoreErrors::screenError(std::string_view) { showError("Screen error."); }
void KP_CoreErrors::windowError(std::string_view) { showError("Window error."); }
void KP_CoreErrors::screenManagerError() { showError("screenManagerError"); }
void KP_CoreErrors::settingsClassError() {
  showError("You can't use the constructor. Use method getSettings().");
}
