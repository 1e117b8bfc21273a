#pragma once
// A clock's configuration record read into what it means: where the clock
// is reached (a serial port, a modem number, a TCP or UDP address), whether
// it stands behind an Ethernet module, its file names, its option bits and
// its field 12, normalised. The twelve-field record stays what the clocks
// file holds, byte for byte; this is read from it wherever a decision is
// made, always the same way.
#include <cstdint>
#include <string>
#include <string_view>

#include "config/clock_record.h"

namespace vw {

// The values of the record that mark a kind of clock. They are the same in
// every language (the text table holds them as constants, slots 1033 and
// 144), so a decision never depends on the texts on the screen.
inline constexpr std::string_view kPuertoRed = "IP";         // field 2 of a network clock
inline constexpr std::string_view kMarcaModulo = "/MODULO";  // in field 10: behind a module
inline constexpr std::string_view kMarcaTcp = ":3001";       // in field 4: the clock speaks TCP

// A network address field "host:port": host before the first ":", port after
// it, both trimmed. No ":" gives the whole field as host and port 0.
struct DireccionRed {
  std::string host;
  std::string puerto;
  int Numero() const;  // numeric value of the port text; 0 when none
};
DireccionRed PartirDireccionRed(std::string_view telefono);

// The field names a host and a port the link can reach: four numbers 0 to
// 255 joined by dots, or a host name (letters, digits and "-" in labels
// joined by dots), then ":" and a port 1 to 65535, blanks around each part
// aside.
bool DireccionRedValida(std::string_view telefono);

enum class TipoDestino { Serie, Modem, Tcp, Udp };

struct DestinoReloj {
  TipoDestino tipo = TipoDestino::Serie;
  int puertoSerie = 0;       // field 2 as a number (serial and modem); 0 when none
  int velocidad = 0;         // field 3, bit/s; 0 when none
  std::string telefono;      // field 4, trimmed (modem)
  DireccionRed red;          // field 4 (TCP and UDP)
  bool EsRed() const { return tipo == TipoDestino::Tcp || tipo == TipoDestino::Udp; }
};

struct RelojConfigurado {
  std::string serie;         // field 1 as stored
  DestinoReloj destino;
  // Fields 2, 3 and 4 as written, joined by the "^" no field can hold (port
  // 1 at 9600 is not port 19 at 600): clocks with the same ones share a
  // line.
  std::string linea;
  std::string archivoFichadas;     // field 5
  std::string archivoExcepciones;  // field 6
  std::string archivoEventos;      // field 7
  std::string cacheo;              // field 8
  std::string tmef;                // field 9
  std::string ubicacion;           // field 10
  bool detrasDeModulo = false;
  // Field 12. One that lost its option number (no blank after its first
  // character) is read as the default.
  std::string formato;
  std::string opcionesTexto;       // its text before the first blank
  int64_t opciones = 0;            // the option bits (clock_options.h)
  bool Opcion(int64_t bit) const { return (opciones & bit) == bit; }
};

RelojConfigurado LeerReloj(const ConfiguracionReloj& registro);
// Only where the clock is reached (fields 2 to 4), as LeerReloj reads it.
DestinoReloj LeerDestino(const ConfiguracionReloj& registro);

// Field 12 as the program reads it: the default when it lost its option
// number.
std::string FormatoNormalizado(std::string_view formato);

}  // namespace vw
