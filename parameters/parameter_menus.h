#pragma once
// What the parametrization window shows of a clock's parameter block: the
// checks and enabled states of its option menus and the parameter values
// it keeps. Plain values: the decoding fills them, the option handlers
// change them, the collection reads them back; the window only draws them.
#include <array>
#include <optional>
#include <string>

namespace vw {

// One menu item.
struct Item {
  bool marcado = false;
  bool habilitado = true;
};

// The four special cards, in the order the decoding meets them.
enum TarjetaEspecial { AltasBajas = 0, Borrado = 1, Supervisor = 2, Enrolador = 3 };

struct MenusParametros {
  // Top menus (the window's menu bar).
  bool Modulos = false;
  bool Lectores = false;
  bool menuSensores = false;
  bool Tarjeta = false;
  bool Display = false;
  bool Misce = false;
  bool Aplicar = false;
  bool Tecnico = false;

  // "Lectores": the card type (one of twelve) and the two readers' uses.
  std::array<Item, 12> CardType{};
  std::array<Item, 8> menulec1{};
  std::array<Item, 8> menulec2{};
  Item Huella1;
  Item Huella2;

  // "Sensores": in use, door bell; normally open or closed.
  std::array<Item, 2> UsoSens1{};
  std::array<Item, 2> UsoSens2{};
  Item S1NA, S1NC, S2NA, S2NC;

  // "Misceláneos".
  Item Abrepuerta, DobleTH, AntiPassBack, dentrada, dsalida, regisuspe, mcomedor, modem;
  Item tipoprn, tfuncion;
  Item prnticketEPS, prnticketCIT, prnlinea;
  std::array<Item, 4> funcion_hab{};
  std::array<Item, 8> fn_xtoc{};  // 0-3 keyboard entry of F1-F4, 4-7 card entry

  // The special cards' captions end in ": " and this value once the
  // decoding or a prompt set it; nothing: the bare caption.
  std::array<std::optional<std::string>, 4> valorEspecial{};

  // The double table of enabled cards: which table each of three readers
  // checks, and the two tables' sizes.
  std::array<std::array<bool, 2>, 3> tablaLector{};
  int tabla1 = 0;
  int tabla2 = 0;

  // The window's design: "Código de barras 2 de 5", the first four uses of
  // both readers, both sensors active and normally open, the serial ticket
  // printer, F1 to F4 enabled with keyboard entry.
  static MenusParametros Diseno();
};

// The parameter values the window keeps (the variables of the block).
struct VariablesParametros {
  int CacheoBloque = 0;           // search percentage (the character's code)
  int OpcionesGenerales = 0;      // byte 01
  std::string TipoLector;         // byte 06 as a character; "" none
  int Sensores = 0;               // byte 07
  int UsoLector1 = 0;             // bytes 20 and 48
  int UsoLector2 = 0;             // bytes 21 and 49
  int TeclasImpresora = 0;        // byte 2D
  int ModoTeclas = 0;             // byte 26 (VORN, VRN8)
  std::string TextoDisplay;       // bytes 50-63
  std::string FormatoTarjeta;     // the card image: "_", literal, "*"
  std::string TarjetaAltasBajas, TarjetaSupervisor, TarjetaEnrolador;
  double TiempoAbrepuerta = 0;    // seconds
  double TiempoPuertaAbierta = 0; // seconds
};

// What outlives the window: the erase-table card, and the technician code
// last accepted in this run with the mark that one was (the window checks
// the kept code again instead of asking for it, whenever it is opened).
struct EstadoParametrizacion {
  std::string TarjetaBorrado;
  std::string ClaveTecnicaActual;
  bool ModoTecnico = false;
};

}  // namespace vw
