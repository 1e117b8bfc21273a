/*
 * Renders what a clock holds as indented text for a person. EventosNwEnMemoria decodes raw table
 * bytes into event strings; ResumenListas takes them together with the clock's data and writes
 * lines only for the lists that hold something, with Unir cutting the long ones short.
 */
#include "tools/clocksim/received_lists.h"

#include <cstdio>

namespace vw::sim {

namespace {

std::string Dos(int v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

std::string Hex2(unsigned v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02X", v & 0xFFu);
  return b;
}

// Ten items with the default limit print the first eight and then ", ...".
std::string Unir(const std::vector<std::string>& l, size_t maximo = 8) {
  std::string t;
  for (size_t i = 0; i < l.size() && i < maximo; ++i) t += (i ? ", " : "") + l[i];
  if (l.size() > maximo) t += ", ...";
  return t;
}

}  // namespace

std::vector<std::string> EventosNwEnMemoria(std::string_view memoria) {
  std::vector<std::string> e;
  // An incomplete record at the end of the bytes is ignored.
  for (size_t p = 0; p + 5 <= memoria.size(); p += 5) {
    const auto b = [&](size_t i) { return static_cast<unsigned char>(memoria[p + i]); };
    // Whatever does not begin with 0x41 ends the table, so records after it are not looked at.
    if (b(0) != 0x41) break;
    // Low byte first: 0x1E 0x02 is 30 + 512 = 542 minutes, that is 09:02.
    const int minuto = b(2) + 256 * b(3);
    // 0x0A gives "05", and 0x0B does too because the odd half second is dropped; 0xF3 stays "F3".
    const unsigned d = b(1);
    // Half seconds back to seconds, or the "F" code as it came.
    const std::string duracion = (d & 0xF0u) == 0xF0u ? Hex2(d) : Dos(static_cast<int>(d / 2));
    // The bytes 41 0A 1E 02 03 come out as "3A090205".
    e.push_back(std::to_string(b(4) % 10) + "A" + Dos(minuto / 60) + Dos(minuto % 60) + duracion);
  }
  return e;
}

std::vector<std::string> ResumenListas(const DatosReloj& d, const std::vector<std::string>& eventosNw) {
  std::vector<std::string> l;
  for (const auto& [tabla, tarjetas] : d.tarjetas)
    if (!tarjetas.empty())
      l.push_back("    tarjetas " + tabla + " (" + std::to_string(tarjetas.size()) + "): " + Unir(tarjetas));
  // Decoded events replace the clock's own list; the two are never merged.
  const auto& eventos = eventosNw.empty() ? d.eventos : eventosNw;
  if (!eventos.empty()) l.push_back("    eventos (" + std::to_string(eventos.size()) + "): " + Unir(eventos));
  for (size_t i = 0; i < d.mensajes.size(); ++i)
    if (!d.mensajes[i].empty()) l.push_back("    mensaje " + Dos(static_cast<int>(i + 1)) + ": [" + d.mensajes[i] + "]");
  if (!d.asignacionesMensaje.empty())
    l.push_back("    asignaciones de mensajes (" + std::to_string(d.asignacionesMensaje.size()) +
                "): " + Unir(d.asignacionesMensaje));
  int conDescripcion = 0;
  // Only text past the first 16 characters counts as a description. A menu that is shorter, or
  // blank from there on, gets no line of its own but still enters the total below.
  for (const auto& [n, m] : d.menus)
    if (m.find_first_not_of(' ', 16) != std::string::npos) {
      ++conDescripcion;
      l.push_back("    menu " + Dos(n) + ": " + m);
    }
  if (!d.menus.empty())
    l.push_back("    menus: " + std::to_string(d.menus.size()) + " (" + std::to_string(conDescripcion) +
                " con descripcion)");
  if (!d.horarios.empty())
    l.push_back("    horarios (" + std::to_string(d.horarios.size()) + " dias): " + Unir(d.horarios, 4));
  if (!d.horariosPorTarjeta.empty())
    l.push_back("    horarios por tarjeta (" + std::to_string(d.horariosPorTarjeta.size()) +
                "): " + Unir(d.horariosPorTarjeta));
  if (!d.empleados.empty())
    l.push_back("    empleados (" + std::to_string(d.empleados.size()) + "): " + Unir(d.empleados, 3));
  for (const auto& [n, t] : d.ticket) l.push_back("    ticket " + std::to_string(n) + ": [" + t + "]");
  return l;
}

}  // namespace vw::sim
