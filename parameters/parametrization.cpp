/*
 * Takes one clock's parameters from reading to writing. CargarParametrosEquipo resets the menus
 * and decodes the clock's block into them, LeerMenuesParametros folds the edited menus into the
 * values, ArmarResumen puts both into words, and AplicarParametros sends the writes. The last
 * works from the values alone, so a menu change that was not collected first is not sent. The
 * clock in hand obtained by the load is what ties the later writes to the same clock.
 */
#include "parameters/parametrization.h"

#include <cstdio>

#include "config/clocks_file.h"
#include "parameters/parameter_block.h"
#include "parameters/parameter_texts.h"
#include "parameters/technician_commands.h"
#include "platform/runtime.h"

namespace vw {

namespace tp = texto_param;

// Records count from 1 and the list from 0, so list entry n is record n + 1. The second bound
// keeps a large count inside the array.
std::vector<std::string> ListaRelojes(const EstadoConfiguracion& config) {
  std::vector<std::string> l;
  for (int i = 1; i <= config.CantConfig && i <= kMaxRelojes; ++i)
    l.push_back(config.ConfiguracionArchivo[i][campo::NumeroSerie] + " : " +
                config.ConfiguracionArchivo[i][campo::Ubicacion]);
  return l;
}

namespace {

// The menus as the window's design has them, the values and the erase-table
// card empty; the top menus keep their enabled state.
void EmpezarMenus(MenusParametros& m, VariablesParametros& v, EstadoParametrizacion& p) {
  // Starting from the design and copying back the eight top flags means a newly added menu item is
  // reset by default; a new top menu must be added to the copies to keep its state.
  MenusParametros nuevos = MenusParametros::Diseno();
  nuevos.Modulos = m.Modulos;
  nuevos.Lectores = m.Lectores;
  nuevos.menuSensores = m.menuSensores;
  nuevos.Tarjeta = m.Tarjeta;
  nuevos.Display = m.Display;
  nuevos.Misce = m.Misce;
  nuevos.Aplicar = m.Aplicar;
  nuevos.Tecnico = m.Tecnico;
  m = nuevos;
  v = VariablesParametros{};
  // Only the card is cleared: the accepted technician code and its mark survive a change of clock.
  p.TarjetaBorrado.clear();
}

}  // namespace

CargaParametros CargarParametrosEquipo(Enlace& e, int indice, MenusParametros& m, VariablesParametros& v,
                                       EstadoParametrizacion& p, const Cancelacion& cancelar) {
  CargaParametros c;
  EmpezarMenus(m, v, p);
  c.lectura = LeerParametrosEquipo(e, indice, true, cancelar);
  // The menus were reset before the read, so a failure shows the design and not the previous
  // clock's options.
  if (!c.lectura.resultado) return c;
  c.reloj = RelojLeido(e, indice);
  const Modelo modelo = c.reloj.modelo;
  c.modelo = modelo;
  HabilitarMenus(modelo, m);
  const std::string& bloque = c.reloj.bloque;
  c.totalHabilitados = TotalHabilitados(bloque);
  // The starting split gives the whole total to table 1: 5000 and 0, for example.
  m.tabla1 = c.totalHabilitados;
  m.tabla2 = 0;
  int digitos = c.reloj.digitos;
  c.decodificado = DecodificarBloque(bloque, modelo, c.totalHabilitados, m, v, digitos, p.TarjetaBorrado);
  // The digits are accepted only from a decoded block, and go to both the clock in hand and the
  // link's state so that the two agree.
  if (c.decodificado) c.reloj.digitos = e.estado.DigitosTarjeta = digitos;
  return c;
}

Recoleccion LeerMenuesParametros(const MenusParametros& m, VariablesParametros& v, EstadoConfiguracion& config) {
  // The values change even if saving the configuration then fails; the result reports only the
  // saving.
  RecogerMenus(m, v);
  const ResultadoGrabacion g = GrabarTablaGuardada(config);
  return {g.Ok(), g.mensaje};
}

std::string TituloTipoTarjeta(const TablaTextos& t, int i) {
  if (i < 5) return t[tp::TiposTarjeta + i];
  // The literal is split because "d" is a hexadecimal digit and would be read as part of the \xF3
  // escape.
  if (i == 5) return "C\xF3" "digo de barras Code-128";
  if (i < 10) return t[tp::TiposTarjeta2 + i - 6];
  return t[i == 10 ? tp::HuellaDigital : tp::SinLector];
}

namespace {

std::vector<std::string> UsosLector(const TablaTextos& t, const std::array<Item, 8>& usos, const Item& huella) {
  std::vector<std::string> l;
  for (int n = 0; n < 8; ++n)
    l.push_back(std::string(usos[static_cast<size_t>(n)].marcado ? "SI " : "NO ") + t[tp::UsosLector + n]);
  if (huella.marcado) l.emplace_back("Con sensor de huella");
  return l;
}

std::vector<std::string> UsosSensor(const std::array<Item, 2>& uso, const Item& abierto) {
  // An unused sensor gets this single line, whatever its other items say.
  if (!uso[0].marcado) return {"No activo"};
  std::vector<std::string> l{"Activo"};
  if (uso[1].marcado) l.emplace_back("Como portero el\xE9" "ctrico");
  l.emplace_back(abierto.marcado ? "Normal abierto" : "Normal cerrado");
  return l;
}

std::string UnDecimal(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", v);
  return b;
}

}  // namespace

ResumenAplicar ArmarResumen(const TablaTextos& t, const MenusParametros& m, const VariablesParametros& v,
                            const std::string& tarjetaBorrado, int digitosTarjeta) {
  ResumenAplicar r;
  r.usosLector1 = UsosLector(t, m.menulec1, m.Huella1);
  r.usosLector2 = UsosLector(t, m.menulec2, m.Huella2);
  r.usosSensor1 = UsosSensor(m.UsoSens1, m.S1NA);
  r.usosSensor2 = UsosSensor(m.UsoSens2, m.S2NA);
  for (int n = 0; n < 4; ++n) {
    std::string l = "Funci\xF3n " + std::to_string(n + 1);
    if (!m.funcion_hab[static_cast<size_t>(n)].marcado) l += " no habilitada";
    else if (m.fn_xtoc[static_cast<size_t>(n)].marcado) l += " habilitada por teclado";
    else l += " habilitada por tarjeta";
    r.funciones.push_back(l);
  }
  for (int i = 0; i < 12; ++i) {
    // Only the first marked type is named; with none marked the text stays empty.
    if (!m.CardType[static_cast<size_t>(i)].marcado) continue;
    r.tipoLector = TituloTipoTarjeta(t, i);
    break;
  }
  r.formato = v.FormatoTarjeta;
  r.display = v.TextoDisplay;
  r.tiempos[0] = UnDecimal(v.TiempoAbrepuerta);
  r.tiempos[1] = UnDecimal(v.CacheoBloque);
  r.tiempos[2] = UnDecimal(v.TiempoPuertaAbierta);
  // A card with more digits than the clock reads is shown blank.
  const double tope = digitosTarjeta > 0 ? std::stod(std::string(static_cast<size_t>(digitosTarjeta), '9')) : 0;
  // This order differs from that of TarjetaEspecial and must match the order in which r.especiales
  // is shown. The limit is as many nines as there are digits: with 5, card 99999 is shown and
  // 100000 is left blank.
  const std::string* tarjetas[4] = {&v.TarjetaSupervisor, &v.TarjetaAltasBajas, &tarjetaBorrado, &v.TarjetaEnrolador};
  for (int i = 0; i < 4; ++i)
    if (Val(*tarjetas[i]) <= tope) r.especiales[i] = *tarjetas[i];
  return r;
}

ResultadoAplicar AplicarParametros(Enlace& e, RelojEnMano& reloj, Modelo modelo, VariablesParametros& v,
                                   const std::string& tarjetaBorrado, const Cancelacion& cancelar) {
  ResultadoAplicar r;
  // Tested first, so a record that now holds another clock stops everything before the values or
  // the line are touched.
  if (!SigueEnSuRegistro(e.config, reloj)) {
    r.error = ErrorAplicar::SinEquipo;
    return r;
  }
  // Stored back so that the caller's text matches what is sent. The builder normalizes again,
  // which leaves a 20-character text as it is.
  v.TextoDisplay = NormalizarDisplay(v.TextoDisplay);
  const ComandosAplicar c = ArmarComandosAplicar(v, tarjetaBorrado, modelo);
  r.error = c.error;
  r.detalle = c.detalle;
  // The whole list is built before the line is used, so a refused value sends nothing.
  if (c.error != ErrorAplicar::Ninguno) return r;
  r.total = static_cast<int>(c.comandos.size());
  reloj.digitos = c.digitosTarjeta;
  r.resultado = AsegurarReloj(e, reloj, cancelar);
  if (!r.resultado) return r;
  for (const std::string& comando : c.comandos) {
    r.resultado = EnviarAlReloj(e, reloj, comando, cancelar);
    // Stops at the first failed write. Those already sent are not undone, and enviados against
    // total tells how far it got.
    if (!r.resultado) return r;
    ++r.enviados;
  }
  return r;
}

}  // namespace vw
