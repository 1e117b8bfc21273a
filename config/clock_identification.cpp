#include "config/clock_identification.h"

#include <array>
#include "platform/hex_digits.h"
#include "platform/runtime.h"

namespace vw {

// Where the two model rules disagree, on purpose:
// - "B" and a digit or letter: the connection takes a VORN (a state letter
//   its line gives), the dialogue a PX only for "BO" and keeps the rest.
// - "M" and anything but "H": the connection takes an R57, the dialogue a PX.
// - "C", "L" or "M" followed by "O" or "E": the NW clocks' line letter and
//   memory state; only the dialogue knows them (the connection takes "CO"
//   for a VRN8 and "MO" for an R57, and leaves "LO" undecided).
// - "C" and a digit: a VRN8 for the connection; the dialogue keeps it.
// - A VORN with a digit above 6 sends its card in two records: the dialogue
//   halves the digits, the connection does not.

namespace {

// How a rule's row gives the card digits.
enum class Digitos {
  Previos,        // the digits held before
  Fijos,          // the row's number
  DecimalMinimo,  // the second letter as a decimal digit (0 when none); below 6 becomes 5
  Hex,            // the second letter as a hex digit (0 when none)
  Vorn,           // the dialogue's VORN: X 10, below 6 5, 6 6, above: half, in two records
};

// A row applies to a first letter among `letras` whose second letter is
// among `segundas` ("" any), or not among them when `excepto`; a row that
// `exigeSegunda` needs a second letter at all.
struct FilaModelo {
  std::string_view letras;
  std::string_view segundas = "";
  bool excepto = false;
  bool exigeSegunda = false;
  bool conservaModelo = false;  // the model held before stays
  Modelo modelo = Modelo::Ninguno;
  Digitos digitos = Digitos::Previos;
  int fijos = 0;
  bool refrescarPunteros = false;
};

// The connection's rule, in order: the first row that applies decides.
constexpr std::array kReglaConexion{
    FilaModelo{.letras = "A", .segundas = "0", .modelo = Modelo::Kora, .digitos = Digitos::Fijos, .fijos = 5},
    FilaModelo{.letras = "H", .segundas = "0", .modelo = Modelo::KoraXl, .digitos = Digitos::Fijos, .fijos = 5},
    FilaModelo{.letras = "M", .segundas = "H", .modelo = Modelo::Mh, .digitos = Digitos::Previos},
    FilaModelo{.letras = "A", .segundas = "X", .modelo = Modelo::Vorn, .digitos = Digitos::Fijos, .fijos = 10},
    FilaModelo{.letras = "A", .modelo = Modelo::Vorn, .digitos = Digitos::DecimalMinimo},
    FilaModelo{.letras = "C", .segundas = "0", .excepto = true, .modelo = Modelo::Vrn8, .digitos = Digitos::DecimalMinimo},
    FilaModelo{.letras = "B", .modelo = Modelo::Vorn, .digitos = Digitos::Hex},
    FilaModelo{.letras = "H", .modelo = Modelo::Px, .digitos = Digitos::Hex},
    FilaModelo{.letras = "M3", .modelo = Modelo::R57, .digitos = Digitos::Hex},
};

// The dialogue's rule, in order.
constexpr std::array kReglaDialogo{
    FilaModelo{.letras = "C", .segundas = "OE", .modelo = Modelo::Nwc1, .digitos = Digitos::Fijos, .fijos = 10},
    FilaModelo{.letras = "L", .segundas = "OE", .modelo = Modelo::Nwl1, .digitos = Digitos::Fijos, .fijos = 10},
    FilaModelo{.letras = "M", .segundas = "OE", .modelo = Modelo::Nwm1, .digitos = Digitos::Fijos, .fijos = 10},
    FilaModelo{.letras = "A", .segundas = "0", .modelo = Modelo::Kora, .digitos = Digitos::Fijos, .fijos = 5},
    FilaModelo{.letras = "H", .segundas = "0", .modelo = Modelo::KoraXl, .digitos = Digitos::Fijos, .fijos = 5},
    FilaModelo{.letras = "3", .modelo = Modelo::R57, .digitos = Digitos::Hex},
    FilaModelo{.letras = "M", .segundas = "H", .conservaModelo = true, .digitos = Digitos::Previos},
    FilaModelo{.letras = "B", .segundas = "O", .modelo = Modelo::Px, .digitos = Digitos::Fijos, .fijos = 10},
    FilaModelo{.letras = "MH", .modelo = Modelo::Px, .digitos = Digitos::Hex},
    FilaModelo{.letras = "A", .segundas = "0", .excepto = true, .modelo = Modelo::Vorn, .digitos = Digitos::Vorn,
               .refrescarPunteros = true},
};

// The technician's status readout, in order: an NW clock by its first
// letter alone.
constexpr std::array kReglaEstado{
    FilaModelo{.letras = "A", .segundas = "0", .modelo = Modelo::Kora, .digitos = Digitos::Fijos, .fijos = 5},
    FilaModelo{.letras = "H", .segundas = "0", .modelo = Modelo::KoraXl, .digitos = Digitos::Fijos, .fijos = 5},
    FilaModelo{.letras = "C", .modelo = Modelo::Nwc1, .digitos = Digitos::Fijos, .fijos = 10},
    FilaModelo{.letras = "L", .modelo = Modelo::Nwl1, .digitos = Digitos::Fijos, .fijos = 10},
    FilaModelo{.letras = "M", .modelo = Modelo::Nwm1, .digitos = Digitos::Fijos, .fijos = 10},
    FilaModelo{.letras = "A", .segundas = "X", .modelo = Modelo::Vorn, .digitos = Digitos::Fijos, .fijos = 10},
    FilaModelo{.letras = "A", .modelo = Modelo::Vorn, .digitos = Digitos::DecimalMinimo},
};

// The technician's information readout, in order.
constexpr std::array kReglaInformacion{
    FilaModelo{.letras = "A", .segundas = "0", .modelo = Modelo::Kora, .digitos = Digitos::Fijos, .fijos = 5},
    FilaModelo{.letras = "H", .segundas = "0", .modelo = Modelo::KoraXl, .digitos = Digitos::Fijos, .fijos = 5},
    FilaModelo{.letras = "A", .segundas = "X", .modelo = Modelo::Vorn, .digitos = Digitos::Fijos, .fijos = 10},
    FilaModelo{.letras = "A", .modelo = Modelo::Vorn, .digitos = Digitos::DecimalMinimo},
    FilaModelo{.letras = "C", .segundas = "0", .excepto = true, .exigeSegunda = true, .modelo = Modelo::Vrn8,
               .digitos = Digitos::DecimalMinimo},
};

// The first letters asked "B", and those of an MH-type device.
constexpr std::string_view kLetrasConEstado = "MBHA3";
constexpr std::string_view kLetrasTipoMh = "HBM";
// The second letter of an NW clock whose memory is sound.
constexpr char kMemoriaNwSana = 'O';

bool Entre(char c, std::string_view conjunto) { return c != '\0' && conjunto.find(c) != std::string_view::npos; }

bool Aplica(const FilaModelo& f, char c1, char c2) {
  if (!Entre(c1, f.letras)) return false;
  if (f.exigeSegunda && c2 == '\0') return false;
  if (f.segundas.empty()) return true;
  return Entre(c2, f.segundas) != f.excepto;
}

int DecimalDe(char c) { return (c >= '0' && c <= '9') ? c - '0' : 0; }

int HexDe(char c) {
  const int d = ValorDigitoHex(c);
  return d < 0 ? 0 : d;
}

template <std::size_t N>
const FilaModelo* Buscar(const std::array<FilaModelo, N>& regla, std::string_view ident) {
  const char c1 = ident.size() > 0 ? ident[0] : '\0';
  const char c2 = ident.size() > 1 ? ident[1] : '\0';
  for (const FilaModelo& f : regla)
    if (Aplica(f, c1, c2)) return &f;
  return nullptr;
}

// The model and digits a rule gives; both kept when no row applies.
template <std::size_t N>
ModeloDecidido Decidir(const std::array<FilaModelo, N>& regla, std::string_view ident, Modelo modeloPrevio,
                       int digitosPrevios) {
  const FilaModelo* f = Buscar(regla, ident);
  if (!f) return {modeloPrevio, digitosPrevios};
  const char c2 = ident.size() > 1 ? ident[1] : '\0';
  switch (f->digitos) {
    case Digitos::Fijos: return {f->modelo, f->fijos};
    case Digitos::DecimalMinimo: return {f->modelo, DecimalDe(c2) < 6 ? 5 : DecimalDe(c2)};
    case Digitos::Hex: return {f->modelo, HexDe(c2)};
    case Digitos::Previos:
    case Digitos::Vorn: break;
  }
  return {f->modelo, digitosPrevios};
}

}  // namespace

RespuestaIdentificacion LeerIdentificacion(std::string_view texto) {
  RespuestaIdentificacion r;
  r.texto = std::string(texto);
  r.letra = texto.size() > 0 ? texto[0] : '\0';
  r.segunda = texto.size() > 1 ? texto[1] : '\0';
  r.fechaHora = Mid(texto, 3, 8);
  r.serie = Mid(texto, 11, 5);
  r.fallaNw = Mid(texto, 3, 2);
  return r;
}

RespuestaEstado LeerEstado(std::string_view texto) {
  RespuestaEstado r;
  r.texto = std::string(texto);
  r.estadoMemoria = Mid(texto, 2, 1);
  r.ultimoBorrado = Mid(texto, 3, 8);
  const std::string cuenta = Mid(texto, 12, 4);
  const size_t primero = cuenta.find_first_not_of(' ');
  r.cuentaLeida = primero != std::string::npos &&
                  cuenta.find_first_not_of("0123456789", primero) == std::string::npos;
  if (r.cuentaLeida) r.fichadas = std::stoi(cuenta.substr(primero));
  return r;
}

bool PideEstado(char letra) { return Entre(letra, kLetrasConEstado); }

char TipoEquipoDeLetra(char letra) { return Entre(letra, kLetrasTipoMh) ? '1' : '0'; }

bool PideEstadoElDialogo(const RespuestaIdentificacion& id, Modelo modelo) {
  const FilaModelo* f = Buscar(kReglaConexion, id.texto);
  return f && !f->conservaModelo && f->modelo == modelo && Rasgos(modelo).leeEstado && !PideEstado(id.letra);
}

bool MemoriaNwSana(const RespuestaIdentificacion& id) { return id.segunda == kMemoriaNwSana; }

ModeloDecidido DecidirModelo(std::string_view ident, Modelo modeloPrevio, int digitosPrevios) {
  return Decidir(kReglaConexion, ident, modeloPrevio, digitosPrevios);
}

std::optional<Modelo> ModeloNw(std::string_view ident) {
  const FilaModelo* f = Buscar(kReglaDialogo, ident);
  if (!f || !Rasgos(f->modelo).nw) return std::nullopt;
  return f->modelo;
}

ModeloDecidido ModeloParaLista(std::string_view ident, Modelo modeloPrevio, int digitosPrevios) {
  if (const auto nw = ModeloNw(ident)) return Decidir(kReglaDialogo, ident, *nw, digitosPrevios);
  return Decidir(kReglaConexion, ident, modeloPrevio, digitosPrevios);
}

ModeloDecidido ModeloPorEstado(std::string_view ident, Modelo modeloPrevio, int digitosPrevios) {
  return Decidir(kReglaEstado, ident, modeloPrevio, digitosPrevios);
}

ModeloDecidido ModeloPorInformacion(std::string_view ident, Modelo modeloPrevio, int digitosPrevios) {
  return Decidir(kReglaInformacion, ident, modeloPrevio, digitosPrevios);
}

ModeloDialogo ReglaModeloDialogo(std::string_view ident, Modelo modeloPrevio, int digitosPrevios) {
  const FilaModelo* f = Buscar(kReglaDialogo, ident);
  ModeloDialogo m{modeloPrevio, digitosPrevios, false, false};
  if (!f) return m;
  const char c2 = ident.size() > 1 ? ident[1] : '\0';
  if (!f->conservaModelo) m.modelo = f->modelo;
  m.refrescarPunteros = f->refrescarPunteros;
  switch (f->digitos) {
    case Digitos::Fijos: m.digitos = f->fijos; break;
    case Digitos::DecimalMinimo: m.digitos = DecimalDe(c2) < 6 ? 5 : DecimalDe(c2); break;
    case Digitos::Hex: m.digitos = HexDe(c2); break;
    case Digitos::Previos: break;
    case Digitos::Vorn: {
      const int d = HexDe(c2);
      if (c2 == 'X') m.digitos = 10;
      else if (d < 6) m.digitos = 5;
      else if (d == 6) m.digitos = 6;
      else {
        m.digitos = d / 2;
        m.tarjetaPartida = true;
      }
      break;
    }
  }
  return m;
}

}  // namespace vw
