#pragma once

class KP_ObjectPointer;

// The pointer nodes one game object holds, oldest first. The nodes chain themselves, so filing
// an object in a cell or a list allocates nothing.
struct KP_PointerRecord {
  KP_ObjectPointer* first = nullptr;
  KP_ObjectPointer* last = nullptr;
};
