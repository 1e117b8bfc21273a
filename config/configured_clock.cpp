/*
 * Turns the text fields of a clock record into typed values and checks network addresses.
 * LeerReloj copies the fields, takes the destination from LeerDestino and derives the options from
 * the normalised field 12. LeerDestino only splits an address, so a malformed one still yields a
 * destination; DireccionRedValida is the separate, strict test. Nothing here changes the record.
 */
#include "config/configured_clock.h"

#include <vector>

#include "platform/runtime.h"

namespace vw {

int DireccionRed::Numero() const {
  // No value from EnteroLeido becomes 0, which DireccionRedValida refuses.
  return EnteroLeido<int>(Val(puerto), 0, 65535).value_or(0);
}

DireccionRed PartirDireccionRed(std::string_view telefono) {
  // Only the first ":" splits: "a:1:2" gives port "1:2", which the digit check later refuses.
  auto p = telefono.find(':');
  if (p == std::string_view::npos) return DireccionRed{Trim(telefono), ""};
  return DireccionRed{Trim(telefono.substr(0, p)), Trim(telefono.substr(p + 1))};
}

namespace {

bool EsDigito(char c) { return c >= '0' && c <= '9'; }

bool EsLetraODigito(char c) { return EsDigito(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The dot-separated pieces of a host, empty ones included.
std::vector<std::string_view> Etiquetas(std::string_view host) {
  std::vector<std::string_view> e;
  size_t inicio = 0;
  // The piece after the last dot is pushed before returning, so "a." gives "a" and an empty piece,
  // and HostValido can refuse it.
  for (size_t p = host.find('.'); ; p = host.find('.', inicio)) {
    e.push_back(host.substr(inicio, p == std::string_view::npos ? std::string_view::npos : p - inicio));
    if (p == std::string_view::npos) return e;
    inicio = p + 1;
  }
}

bool Numero(std::string_view texto, int maximo) {
  // Five digits at most keep n within 99999, so the sum below cannot overflow.
  if (texto.empty() || texto.size() > 5) return false;
  int n = 0;
  for (char c : texto) {
    if (!EsDigito(c)) return false;
    n = n * 10 + (c - '0');
  }
  return n <= maximo;
}

bool HostValido(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  const auto etiquetas = Etiquetas(host);
  // A host of digits and dots alone must be a full IPv4 address: "1.2.3" is refused, not tried as
  // a name.
  bool soloNumeros = true;
  for (char c : host) soloNumeros = soloNumeros && (EsDigito(c) || c == '.');
  if (soloNumeros) {
    if (etiquetas.size() != 4) return false;
    for (auto e : etiquetas)
      if (e.size() > 3 || !Numero(e, 255)) return false;
    return true;
  }
  for (auto e : etiquetas) {
    if (e.empty() || e.size() > 63 || e.front() == '-' || e.back() == '-') return false;
    for (char c : e)
      if (!EsLetraODigito(c) && c != '-') return false;
  }
  return true;
}

}  // namespace

bool DireccionRedValida(std::string_view telefono) {
  if (telefono.find(':') == std::string_view::npos) return false;
  const DireccionRed d = PartirDireccionRed(telefono);
  // The free Numero sets the upper bound but accepts "0"; the last test refuses port 0.
  return HostValido(d.host) && Numero(d.puerto, 65535) && d.Numero() >= 1;
}

std::string FormatoNormalizado(std::string_view formato) {
  // The search starts at the second character: "5 x" is kept, while "5", " 5" and an empty field
  // get the default.
  if (formato.find(' ', 1) == std::string_view::npos) return std::string(kFormatoRegistroPorDefecto);
  return std::string(formato);
}

DestinoReloj LeerDestino(const ConfiguracionReloj& r) {
  DestinoReloj d;
  // A number no int holds names no port and no speed: the line refuses 0.
  d.puertoSerie = EnteroLeido<int>(Val(r[campo::Puerto])).value_or(0);
  d.velocidad = EnteroLeido<int>(Val(Trim(r[campo::Velocidad]))).value_or(0);
  d.telefono = Trim(r[campo::Telefono]);
  // Compared untrimmed: "IP" with a blank beside it falls to the serial or modem branch.
  if (r[campo::Puerto] == kPuertoRed) {
    d.red = PartirDireccionRed(r[campo::Telefono]);
    d.tipo = r[campo::Telefono].find(kMarcaTcp) != std::string::npos ? TipoDestino::Tcp : TipoDestino::Udp;
  } else {
    d.tipo = d.telefono.empty() ? TipoDestino::Serie : TipoDestino::Modem;
  }
  return d;
}

RelojConfigurado LeerReloj(const ConfiguracionReloj& r) {
  RelojConfigurado c;
  c.serie = r[campo::NumeroSerie];
  c.linea = r[campo::Puerto] + "^" + r[campo::Velocidad] + "^" + r[campo::Telefono];
  c.destino = LeerDestino(r);
  c.archivoFichadas = r[campo::ArchivoRegistraciones];
  c.archivoExcepciones = r[campo::ArchivoExcepcionesCfg];
  c.archivoEventos = r[campo::ArchivoEventos];
  c.cacheo = r[campo::PorcentajeCacheo];
  c.tmef = r[campo::Tmef];
  c.ubicacion = r[campo::Ubicacion];
  c.detrasDeModulo = c.ubicacion.find(kMarcaModulo) != std::string::npos;
  c.formato = FormatoNormalizado(r[campo::FormatoRegistro]);
  // Cut from the normalised text, so formato must be set first; "5 x" gives "5".
  c.opcionesTexto = c.formato.substr(0, c.formato.find(' '));
  c.opciones = OpcionesReloj(c.formato);
  return c;
}

}  // namespace vw
