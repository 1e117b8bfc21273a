/*
 * Works out the menu state from two files in the program folder, the password flag and the clock
 * models, afresh at each call.
 */
#include "app/shell/menu_rules.h"

#include "platform/program_folder.h"
#include "platform/runtime.h"

namespace vw {

MenusPorModelo MenusSegunModelos(const ListaFija<500>& modelosPorSerie) {
  MenusPorModelo m;
  for (int i = ListaFija<500>::kPrimero; i <= ListaFija<500>::kUltimo; ++i) {
    const std::string& entrada = modelosPorSerie[i];
    if (entrada.empty()) break;
    // "12345=KORA" leaves "=KORA", while "1234=KORA" leaves "KORA" and matches nothing.
    const std::string modelo = Mid(entrada, 6);
    if (modelo == "=VORN") {
      // Flags are only switched on, so the items of different models add up across the list.
      m.Suspendidos = m.Mensajes = m.Comedor = true;
    } else if (modelo == "=KORA") {
      m.Suspendidos = true;
    } else if (modelo == "=KORAXL") {
      m.Suspendidos = m.Horarios = true;
    }
  }
  return m;
}

EstadoMenus CalcularEstadoMenus(const Entorno& entorno, const ListaFija<500>& modelosPorSerie,
                                bool claveAceptada) {
  EstadoMenus e;
  e.Auditoria = ExisteArchivo(entorno.carpeta, kArchivoAuditoria);
  e.Fallas = ExisteArchivo(entorno.carpeta, kArchivoFallas);
  e.SepaAuditoria = e.Auditoria || e.Fallas;
  e.CambioDeClave = claveAceptada;
  e.modelos = MenusSegunModelos(modelosPorSerie);
  return e;
}

}  // namespace vw
