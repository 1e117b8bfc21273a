/*
 * Prompts on standard error and reads one line, with echo switched off around the read when
 * standard input is a terminal.
 */
#include "platform/terminal.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace vw {

std::optional<std::string> LeerClaveTerminal(std::string_view pregunta) {
  std::cerr << pregunta << std::flush;
  termios antes {};
  const bool terminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &antes) == 0;
  if (terminal) {
    termios sinEco = antes;
    sinEco.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // With ECHO off, this still shows the line end typed, so later output starts on a new line.
    sinEco.c_lflag |= ECHONL;
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &sinEco);
  }
  std::string linea;
  const bool leida = static_cast<bool>(std::getline(std::cin, linea));
  if (terminal) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &antes);
  if (!leida) return std::nullopt;
  if (!linea.empty() && linea.back() == '\r') linea.pop_back();
  return linea;
}

}  // namespace vw
