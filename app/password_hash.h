#pragma once
// The operator password's hash: a number from 0 to 9999 computed from the
// entry (upper-cased, cut or padded to 16 characters with the pad, text
// 1215). VornWin.key holds it as its "key text"; files written by earlier
// versions must keep matching, so the arithmetic is kept step for step.
#include <string>
#include <string_view>

namespace vw {

inline constexpr int kTextoRellenoClave = 1215;  // "XOICMCCS C.W.A. ", 16 characters

// `entrada` and `relleno` are Windows-1252. The pad is taken as given; the
// program passes text 1215.
int HashClave(std::string_view entrada, std::string_view relleno);

// Key text of a hash: a blank, then its decimal digits (" 304").
std::string TextoClave(int hash);

}  // namespace vw
