#pragma once
// The rules that show, hide, enable and disable items of the main window's
// menus at every activation of the window.
#include "core/settings_list.h"
#include "link/monitor_log.h"  // kArchivoMonitor
#include "platform/entorno.h"

namespace vw {

inline constexpr std::string_view kArchivoAuditoria = "VornWin.aud";
inline constexpr std::string_view kArchivoFallas = "FaultLog.log";

// Items the clock models learned by the device link enable.
struct MenusPorModelo {
  bool Suspendidos = false;
  bool Mensajes = false;
  bool Comedor = false;
  bool Horarios = false;
  bool operator==(const MenusPorModelo&) const = default;
};

// Walks the "[Firmware]" entries (a five-character serial, "=" and a model)
// up to the first empty one: VORN enables Suspendidos, Mensajes and
// Comedor; KORA Suspendidos; KORAXL Suspendidos and Horarios; any other
// model, or an entry whose serial is not five characters, nothing.
MenusPorModelo MenusSegunModelos(const ListaFija<500>& modelosPorSerie);

struct EstadoMenus {
  bool Auditoria = false;      // "VornWin.aud" exists
  bool Fallas = false;         // "FaultLog.log" exists
  bool SepaAuditoria = false;  // either of them
  bool CambioDeClave = false;  // the operator password was accepted in this run
  MenusPorModelo modelos;
  bool operator==(const EstadoMenus&) const = default;
};

EstadoMenus CalcularEstadoMenus(const Entorno& entorno, const ListaFija<500>& modelosPorSerie,
                                bool claveAceptada);

}  // namespace vw
