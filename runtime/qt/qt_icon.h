// Window icons from file bytes.
#pragma once

#include <QIcon>
#include <cstddef>

namespace runtime::qt {

// Decodes an ICO (the images a window can use), a PNG or a BMP. Gives a null
// icon for anything else. Reads the headers before decoding anything, so a
// hostile file costs bounded memory and time.
QIcon IconFromBytes(const unsigned char* bytes, std::size_t count);

// The application's own icon, shown until the program sets one.
QIcon DefaultIcon();

}  // namespace runtime::qt
