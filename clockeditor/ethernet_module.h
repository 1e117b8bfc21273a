#pragma once
// The Ethernet module programmer (`InitEth`) without its window: the
// addresses the operator types, their file "InitEth.Ini", the programming
// string the module broadcast program takes, and the commands the window
// runs, as argument vectors built only from values that passed their check.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vw {

inline constexpr std::string_view kArchivoInitEth = "InitEth.Ini";

using Cuarteto = std::array<std::string, 4>;
using Mac = std::array<std::string, 6>;

struct DatosModulo {
  Mac mac;
  Cuarteto ip;
  Cuarteto gateway{"192", "168", "0", "1"};
  Cuarteto mascara{"255", "255", "255", "0"};
  std::string puertoTcp = "3001";
  std::string puertoUdp = "3010";
  bool modelo2 = false;  // "Modelo II": gateway, mask and ports too
};

// "InitEth.Ini": the six MAC boxes, then the four IP boxes, a line each.
// Reading takes each line without outer blanks; a shorter file fills what
// it has.
struct ArchivoInitEth {
  Mac mac;
  Cuarteto ip;
};
std::optional<ArchivoInitEth> LeerInitEth(const std::filesystem::path& archivo);
bool GrabarInitEth(const std::filesystem::path& archivo, const Mac& mac, const Cuarteto& ip);

// The clocks editor's telephone field "a.b.c.d:port" split: nothing unless
// it has three dots and a ":" after them.
struct DireccionConfig {
  Cuarteto ip;
  std::string puerto;
};
std::optional<DireccionConfig> LeerIPDeConfig(std::string_view telefono);

// What closing the window writes back into the telephone field: the four
// boxes joined by dots, ":" and the port. Nothing while any box is empty,
// so an address half typed never replaces the field.
std::optional<std::string> TelefonoDeModulo(const Cuarteto& ip, const std::string& puerto);

// A MAC box as it shows after the operator leaves it: two characters, "0"
// in front of a single one, upper case.
std::string MacAlSalir(std::string_view texto);
// An IP box as the connection test rewrites it: its leading number (0
// below 0; the box trimmed when no int64 holds it, so that the address
// check refuses it).
std::string IpNormalizada(std::string_view texto);

// The arrow keys walk the boxes as one row: Right at the end of a box's
// text goes to the next box with the caret at its start, Left at the start
// to the previous one with the caret at its end; the MAC row follows the
// address row's last box (the gateway's with "Modelo II", whose mask row
// leads back to the MAC), and a few boxes put the caret at the start on a
// Left move, as the window always did.
enum class FilaModulo { Mac, Ip, Gateway, Mascara };
struct CajaModulo {
  FilaModulo fila;
  int indice;
  bool operator==(const CajaModulo&) const = default;
};
struct SaltoFlecha {
  CajaModulo destino;
  bool cursorAlFinal;
};
std::optional<SaltoFlecha> SaltoConFlecha(CajaModulo desde, bool derecha, bool modelo2);

// The checks that run before any program is started: every MAC box two
// hexadecimal digits, every address four numbers 0 to 255, each port a
// number 1 to 65535 (Modelo II). The message for the operator ("" when
// everything passes). `idioma` as the text table's languages.
std::string ValidarModulo(const DatosModulo& d, int idioma);
std::string ValidarDireccion(const Cuarteto& ip, int idioma);

// The address as the programs take it ("192.168.0.38").
std::string Direccion(const Cuarteto& ip);

// The digits the broadcast program takes: three per byte, MAC (hex read as
// a number), IP, and for Modelo II gateway, mask and the two ports as high
// and low bytes; 30 or 66 digits.
std::string CadenaProgramacion(const DatosModulo& d);

// The outside programs, by name: settings of the program with these
// defaults.
struct ProgramasModulo {
  std::string ruta = "route";
  std::string difusion = "BcastV2";
  std::string ping = "ping";
};

// The commands, as argument vectors (the program first).
std::vector<std::string> ComandoRutaAgregar(const ProgramasModulo& p, const std::string& modulo,
                                            const std::string& propia);
std::vector<std::string> ComandoRutaQuitar(const ProgramasModulo& p, const std::string& modulo);
std::vector<std::string> ComandoDifusion(const ProgramasModulo& p, const std::string& cadena);
// One echo request, answered within 5 s: the module answers when the ping
// ends with status 0.
std::vector<std::string> ComandoPrueba(const ProgramasModulo& p, const std::string& modulo);
// The operator's ping: four requests.
std::vector<std::string> ComandoPing(const ProgramasModulo& p, const std::string& modulo);

// The PC's own address for the route: among the machine's IPv4 addresses,
// one on the module's network (the first three numbers) when there is one,
// else the first that is not loopback; "" when none.
std::string DireccionPropia(const std::vector<std::string>& direcciones, const Cuarteto& modulo);

}  // namespace vw
