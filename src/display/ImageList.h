#pragma once

#include <QIcon>

#include <string>

namespace tv {

// The picture of the frame's image list under a key: "new", "print", "copy",
// "time", "red", "green", "storici", "nostorici", "ruler", "zoom", "tab",
// "legenda", "exit". An unknown key gives a null icon.
QIcon ImageListPicture(const std::string& key);

// The arrow picture of pan button 0..5: one day, eight hours and thirty
// minutes back, then the same forward.
QIcon PanPicture(int index);

} // namespace tv
