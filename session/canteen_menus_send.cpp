/*
 * Sends the canteen menus to a clock that has the canteen option, one command for each number from
 * 1 to 99. EnviarMenues first leaves if the file is absent, unreadable or need not be sent, then
 * walks numbers and lines together, using ComandoMenu for a line and ComandoMenuVacio for a gap. A
 * missing acknowledgement does not stop the walk, but it decides the final note.
 */
#include "session/canteen_menus_send.h"

#include "config/clock_options.h"
#include "platform/cp1252.h"
#include "platform/runtime.h"
#include "punches/canteen_menu_line.h"
#include "punches/canteen_menus_file.h"
#include "session/list_send_support.h"

namespace vw {

namespace {

constexpr int kMenues = 99;

// A band limit as the clock takes it: minutes of the day in four digits.
std::string Minutos(std::string_view hora) { return Right("000" + std::to_string(MinutosDelDia(hora)), 4); }

}  // namespace

// Menu 7 from 12:00 to 15:30 starts "C0707200930", then come the fixed digits and the description.
std::string ComandoMenu(int numero, std::string_view linea) {
  const LineaMenuComedor menu = MenuDeLinea(linea);
  std::string descripcion = Trim(menu.Descripcion);
  const auto barra = descripcion.find('\\');
  if (barra != std::string::npos) descripcion.resize(barra + 1);
  descripcion = UCase(Left(descripcion, 40));
  const std::string campo = Space(40 - static_cast<int64_t>(descripcion.size())) + descripcion;
  return "C" + Cero(numero, 2) + Minutos(menu.Desde) + Minutos(menu.Hasta) + "02" + "010000" + campo;
}

// The sixteen zeros fill the place of both limits and the fixed digits, which keeps the length at
// 59.
std::string ComandoMenuVacio(int numero) { return "C" + Cero(numero, 2) + std::string(16, '0') + Space(40); }

void EnviarMenues(DialogoReloj& d) {
  const Entorno& entorno = d.e().entorno;
  if ((d.Opciones() & OpcionEquipoComedor) == 0) return;
  const ArchivoMenus archivo = LeerArchivoMenus(entorno);
  if (archivo.estado == EstadoArchivoMenus::Ausente) return;
  if (archivo.estado == EstadoArchivoMenus::Ilegible) {
    Avisar(d, NotaReloj(d, Nota::ListaIlegible, false, std::string(kArchivoMenusComedor)));
    return;
  }
  const auto ruta = entorno.Archivo(kArchivoMenusComedor);
  if (!DebeEnviarse(d, OpcionMenuesSiModificados, FechaArchivo(ruta), EnvioLista::Menues)) {
    d.resultado.pasosOmitidos.push_back(NotaReloj(d, Nota::ListaSinCambios, false, std::string(kArchivoMenusComedor)));
    return;
  }
  const std::vector<std::string>& lineas = archivo.lineas;
  auto& vista = d.cx.vista;
  vista.MostrarCaptura(true);
  vista.Archivo(std::string(kArchivoMenusComedor));
  int porcentaje = 0;
  vista.Progreso(porcentaje);
  EsperaComunica(d, 1);
  vista.MostrarEnvio(true);
  // Set before the first command and taken off only when all were acknowledged, so an abort midway
  // leaves it standing.
  MarcarEnvio(d, EnvioLista::Menues, std::string(kArchivoMenusComedor), true);
  bool todos = true;
  int conMenu = 0;
  size_t siguiente = 0;
  auto enviar = [&](const std::string& comando) {
    ++porcentaje;
    vista.Progreso(porcentaje > 100 ? 100 : porcentaje);
    if (!Enviar(d, comando)) todos = false;
  };
  for (int n = 1; n <= kMenues; ++n) {
    if (Abortado(d)) return;
    // Each line goes under the number reached; the numbers before its own
    // get empty menus, and so does every number after the last line.
    const std::string* linea = siguiente < lineas.size() ? &lineas[siguiente++] : nullptr;
    // With no line left the number is 100, above any n, so the loop below fills up to 99. A file
    // with menus 3 and 5 gives empty 1 and 2, menu 3, empty 4, menu 5 and empty 6 to 99.
    const double numero = linea ? NumeroDeMenu(*linea) : kMenues + 1;
    while (numero > n && n <= kMenues) {
      enviar(ComandoMenuVacio(n));
      ++n;
      vista.PasanDatos(n, 20, 2);
    }
    // Without this exit the next line would dereference a null pointer once the file has run out.
    if (n > kMenues) break;
    enviar(ComandoMenu(n, *linea));
    ++conMenu;
    vista.PasanDatos(n, 20, 2);
  }
  vista.MostrarEnvio(false);
  if (todos) {
    MarcarEnvio(d, EnvioLista::Menues, std::string(kArchivoMenusComedor), false);
    d.resultado.envios.push_back(NotaReloj(d, Nota::MenuesEnviados, false, std::to_string(conMenu)));
  } else {
    Avisar(d, NotaReloj(d, Nota::MenuesSinAcuse, true));
  }
}

}  // namespace vw
