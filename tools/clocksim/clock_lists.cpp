// What the session sends a clock besides memory writes: card lists, events,
// canteen menus, display messages, access schedules, employees, ticket
// lines and the two settings with commands of their own. The clock keeps
// each as it came, for tests to look at.
#include <algorithm>

#include "tools/clocksim/clock.h"
#include "tools/clocksim/hex.h"

namespace vw::sim {
namespace {

bool Empieza(std::string_view texto, std::string_view prefijo) {
  return texto.substr(0, prefijo.size()) == prefijo;
}

// Puts `entrada` in `lista`, replacing the one with the same key (its first
// `largoClave` characters). False when the list is full.
bool Guardar(std::vector<std::string>& lista, std::string entrada, size_t largoClave) {
  const std::string clave = entrada.substr(0, largoClave);
  for (auto& e : lista) {
    if (e.substr(0, largoClave) == clave) {
      e = std::move(entrada);
      return true;
    }
  }
  if (lista.size() >= kMaximoTabla) return false;
  lista.push_back(std::move(entrada));
  return true;
}

const Atencion kAceptado{true, std::nullopt, false};

}  // namespace

Atencion RelojSimulado::Tarjeta(const std::string& tabla, std::string_view tarjeta) {
  if (!SoloDigitos(tarjeta)) return {};
  auto& lista = datos_.tarjetas[tabla];
  if (std::find(lista.begin(), lista.end(), tarjeta) != lista.end()) return kAceptado;
  if (lista.size() >= kMaximoTabla) return {};
  lista.emplace_back(tarjeta);
  return kAceptado;
}

Atencion RelojSimulado::ComandoDeLista(std::string_view t) {
  auto& d = datos_;
  // Card lists: "3" and "4" the suspended cards, "6" and "5" the enabled
  // ones, "X3" (PX) and "X3T0" (R57) clear the enabled tables, "X+Tn" adds
  // to table n.
  if (t == "3") {
    d.tarjetas["SUS"].clear();
    return kAceptado;
  }
  if (t == "6" || t == "X3") {
    for (auto& [nombre, lista] : d.tarjetas)
      if (nombre != "SUS") lista.clear();
    return kAceptado;
  }
  if (t == "X3T0") {
    d.tarjetas["T0"].clear();
    return kAceptado;
  }
  if (t[0] == '4') return Tarjeta("SUS", t.substr(1));
  if (t[0] == '5') return Tarjeta("HAB", t.substr(1));
  if (Empieza(t, "X+T") && t.size() > 4 && t[3] >= '0' && t[3] <= '8')
    return Tarjeta(std::string("T") + t[3], t.substr(4));

  // Employees ("X4" key, "X5" record) and ticket lines ("X6" n text).
  if (Empieza(t, "X4") && t.size() == 12) {
    const std::string clave(t.substr(2, 10));
    std::erase_if(d.empleados, [&](const std::string& e) { return e.substr(0, 10) == clave; });
    return kAceptado;
  }
  if (Empieza(t, "X5") && t.size() == 76)
    return Guardar(d.empleados, std::string(t.substr(2)), 10) ? kAceptado : Atencion{};
  if (Empieza(t, "X6") && t.size() > 42 && SoloDigitos(t.substr(2, t.size() - 42))) {
    const int n = std::stoi(std::string(t.substr(2, t.size() - 42)));
    if (n > 99) return {};
    d.ticket[n] = std::string(t.substr(t.size() - 40));
    return kAceptado;
  }

  // Events: "E0Q" clears them, "E" and an events-file line adds one.
  if (t == "E0Q") {
    d.eventos.clear();
    return kAceptado;
  }
  if (t[0] == 'E' && t.size() >= 7 && t.size() <= 9) {
    if (d.eventos.size() >= kMaximoEventos) return {};
    d.eventos.emplace_back(t.substr(1));
    return kAceptado;
  }

  // Canteen menu: "C", number, 56 characters of band and description.
  if (t[0] == 'C' && t.size() == 59 && SoloDigitos(t.substr(1, 2))) {
    d.menus[std::stoi(std::string(t.substr(1, 2)))] = std::string(t.substr(3));
    return kAceptado;
  }

  // Display messages "LM" nn text, and card assignments "LT" card nn.
  if (Empieza(t, "LM") && t.size() >= 4 && SoloDigitos(t.substr(2, 2))) {
    const int n = std::stoi(std::string(t.substr(2, 2)));
    if (n < 1 || n > 15) return {};
    d.mensajes[static_cast<size_t>(n - 1)] = std::string(t.substr(4));
    return kAceptado;
  }
  if (Empieza(t, "LT") && t.size() >= 5 && SoloDigitos(t.substr(2))) {
    if (d.asignacionesMensaje.size() >= kMaximoTabla) return {};
    d.asignacionesMensaje.emplace_back(t.substr(2));
    return kAceptado;
  }

  // Access schedules: clear, one day of a schedule, one card's schedule.
  if (t == "HCLEARHORARIOS") {
    d.horarios.clear();
    d.horariosPorTarjeta.clear();
    return kAceptado;
  }
  if (Empieza(t, "HL") && t.size() == 37 && SoloDigitos(t.substr(2, 3)) && BytesDeHex(t.substr(5)))
    return Guardar(d.horarios, std::string(t.substr(2)), 3) ? kAceptado : Atencion{};
  if (Empieza(t, "HT") && t.size() == 9 && SoloDigitos(t.substr(2)))
    return Guardar(d.horariosPorTarjeta, std::string(t.substr(2)), 7) ? kAceptado : Atencion{};

  // Personnel search percentage "7" nn and minimum minutes "T" nnn.
  if (t[0] == '7' && t.size() == 3 && SoloDigitos(t.substr(1))) {
    d.cacheo = std::stoi(std::string(t.substr(1)));
    if (FamiliaDe(modelo_) == Familia::Kora || FamiliaDe(modelo_) == Familia::Vorn)
      memoria_.FijarByte(FamiliaDe(modelo_) == Familia::Kora ? 0xA000 : 0x9000,
                         static_cast<uint8_t>(d.cacheo));
    return kAceptado;
  }
  if (t[0] == 'T' && t.size() == 4 && SoloDigitos(t.substr(1))) {
    d.tiempoMinimo = std::stoi(std::string(t.substr(1)));
    if (FamiliaDe(modelo_) == Familia::Kora || FamiliaDe(modelo_) == Familia::Vorn)
      memoria_.FijarByte((FamiliaDe(modelo_) == Familia::Kora ? 0xA000 : 0x9000) + 0x25,
                         static_cast<uint8_t>(d.tiempoMinimo & 0xFF));
    return kAceptado;
  }
  return {};
}

}  // namespace vw::sim
