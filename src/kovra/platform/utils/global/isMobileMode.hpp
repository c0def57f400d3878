#pragma once

// True when the device's manufacturer text contains "Android" or "iOS" (case-sensitive).
bool isMobileMode();
