#pragma once
// Reading the text table's data files (UTF-8, one slot a line). Used by the
// build-time generator; kept apart so the format rules can be tested.
//
//   <slot>: <text>
//
// The text runs to the end of the line. U+2423 stands for one blank at the
// start or the end of a text (editors drop or hide edge blanks, so they are
// never written plainly); "[LF]" is a line feed and "[CRLF]" a carriage
// return + line feed inside the text. Every other character is literal.
// Lines starting with '#' are comments; empty lines are ignored.
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vw {

struct TextoFuente {
  int numero = 0;
  int linea = 0;      // line of the file, from 1
  std::string texto;  // Windows-1252
};

struct ErrorFuente {
  int linea = 0;
  std::string mensaje;
};

struct FuenteTextos {
  std::vector<TextoFuente> textos;   // ascending slot numbers
  std::vector<ErrorFuente> errores;  // every fault found; the file is unusable when any
};

// `prohibidos`: slots this file must not hold (with the reason to give).
struct SlotsProhibidos {
  std::set<int> numeros;
  std::string motivo;
};

FuenteTextos LeerFuenteTextos(std::string_view contenido,
                              const std::vector<SlotsProhibidos>& prohibidos = {});

}  // namespace vw
