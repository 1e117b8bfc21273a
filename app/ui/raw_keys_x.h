#pragma once
// An X server sends a key's press and release to the window with the
// keyboard; as one window closes and the next opens, the keyboard may be
// nowhere for a moment, and a release then goes to no window at all. Its
// input extension also tells, to a program that asks, every key pressed
// and let go on the keyboard wherever the keyboard is ("raw" events): the
// program asks, so that a key let go is known let go (key_repeats.h).
#include <optional>

struct xcb_connection_t;

namespace vw {

// The connection to the X server the program runs on; none elsewhere.
xcb_connection_t* ConexionX();

// Asks the X server the program runs on for the raw key events; the major
// opcode of the extension they come with, or nothing when the program
// does not run on an X server or it cannot send them.
std::optional<unsigned char> PedirTeclasCrudasX();

}  // namespace vw
