#pragma once
// The parametrization window's work with the clock: reading the selected
// clock's block into the menus, collecting the menus (and keeping the
// clocks file), the summary shown before applying, and the writes.
#include <string>
#include <vector>

#include "core/texts/tabla_textos.h"
#include "link/link_context.h"
#include "link/parameters.h"
#include "link/clock_in_hand.h"
#include "parameters/parameter_encoding.h"
#include "parameters/parameter_menus.h"

namespace vw {

// The list of clocks: "serial : location" of each saved record, in order.
std::vector<std::string> ListaRelojes(const EstadoConfiguracion& config);

// Reads the clock's block (the waiting box shows meanwhile), enables the
// menus its model allows and decodes the block into them. The sizes of the
// enabled-card tables are set from the block. The checks and values start
// from the window's design, and the erase-table card empty, whatever the
// read gives: nothing read from or chosen for the clock before stays to be
// applied to this one (which top menus are enabled is left to the read).
// When the read succeeded, `reloj` is the clock as read (its model, card
// digits and block) and `modelo` the model the menus were read as; a failed
// read leaves `reloj` empty.
struct CargaParametros {
  LecturaParametros lectura;
  bool decodificado = false;
  int totalHabilitados = 2000;
  RelojEnMano reloj;
  Modelo modelo = Modelo::Ninguno;
};
CargaParametros CargarParametrosEquipo(Enlace& e, int indice, MenusParametros& m, VariablesParametros& v,
                                       EstadoParametrizacion& p, const Cancelacion& cancelar);

// Collects the menus into the values and writes the clocks file from the
// saved table (nothing is sent to the clock). False with the reason when
// the file could not be written (it is then left whole).
struct Recoleccion {
  bool ok = true;
  std::string motivo;
};
Recoleccion LeerMenuesParametros(const MenusParametros& m, VariablesParametros& v, EstadoConfiguracion& config);

// The summary panel's contents.
struct ResumenAplicar {
  std::vector<std::string> usosLector1, usosLector2, usosSensor1, usosSensor2, funciones;
  std::string tipoLector;   // "" keeps what the label showed
  std::string formato;
  std::string display;
  std::string tiempos[3];   // door opener, search %, door-open alarm
  std::string especiales[4];  // supervisor, add/remove, erase, enroller (blank past the card digits)
};
ResumenAplicar ArmarResumen(const TablaTextos& t, const MenusParametros& m, const VariablesParametros& v,
                            const std::string& tarjetaBorrado, int digitosTarjeta);
// The caption of card type i (0-11).
std::string TituloTipoTarjeta(const TablaTextos& t, int i);

// Writes the values to `reloj`, the clock they were read from, as `modelo`,
// the model it was read as, in the fixed order, on its line (AsegurarReloj;
// the card digits of the format become the clock's). Stops at the first
// write the clock does not acknowledge, with the link's reason; nothing is
// sent when the values cannot be written or the clock's record holds
// another clock now (ErrorAplicar::SinEquipo).
struct ResultadoAplicar {
  ErrorAplicar error = ErrorAplicar::Ninguno;
  std::string detalle;
  ResultadoEnlace resultado;
  int enviados = 0;
  int total = 0;
};
ResultadoAplicar AplicarParametros(Enlace& e, RelojEnMano& reloj, Modelo modelo, VariablesParametros& v,
                                   const std::string& tarjetaBorrado, const Cancelacion& cancelar);

}  // namespace vw
