#pragma once
// One entry of the popup registry: an id and the popup it opens.
#include <string>

class Popup;

struct PopupInfo {
    std::string popupId;
    Popup* popup = nullptr;
};
