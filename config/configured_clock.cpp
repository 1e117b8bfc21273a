#include "config/configured_clock.h"

#include "platform/runtime.h"

namespace vw {

int DireccionRed::Numero() const {
  double v = Val(puerto);
  return (v >= 0 && v <= 65535) ? static_cast<int>(v) : 0;
}

DireccionRed PartirDireccionRed(std::string_view telefono) {
  auto p = telefono.find(':');
  if (p == std::string_view::npos) return DireccionRed{Trim(telefono), ""};
  return DireccionRed{Trim(telefono.substr(0, p)), Trim(telefono.substr(p + 1))};
}

std::string FormatoNormalizado(std::string_view formato) {
  if (formato.find(' ', 1) == std::string_view::npos) return std::string(kFormatoRegistroPorDefecto);
  return std::string(formato);
}

RelojConfigurado LeerReloj(const ConfiguracionReloj& r) {
  RelojConfigurado c;
  c.serie = r[campo::NumeroSerie];
  c.linea = r[campo::Puerto] + r[campo::Velocidad] + r[campo::Telefono];
  DestinoReloj& d = c.destino;
  d.puertoSerie = static_cast<int>(Val(r[campo::Puerto]));
  d.velocidad = static_cast<int>(Val(Trim(r[campo::Velocidad])));
  d.telefono = Trim(r[campo::Telefono]);
  if (r[campo::Puerto] == kPuertoRed) {
    d.red = PartirDireccionRed(r[campo::Telefono]);
    d.tipo = r[campo::Telefono].find(kMarcaTcp) != std::string::npos ? TipoDestino::Tcp : TipoDestino::Udp;
  } else {
    d.tipo = d.telefono.empty() ? TipoDestino::Serie : TipoDestino::Modem;
  }
  c.archivoFichadas = r[campo::ArchivoRegistraciones];
  c.archivoExcepciones = r[campo::ArchivoExcepcionesCfg];
  c.archivoEventos = r[campo::ArchivoEventos];
  c.cacheo = r[campo::PorcentajeCacheo];
  c.tmef = r[campo::Tmef];
  c.ubicacion = r[campo::Ubicacion];
  c.detrasDeModulo = c.ubicacion.find(kMarcaModulo) != std::string::npos;
  c.formato = FormatoNormalizado(r[campo::FormatoRegistro]);
  c.opcionesTexto = c.formato.substr(0, c.formato.find(' '));
  c.opciones = OpcionesReloj(c.formato);
  return c;
}

}  // namespace vw
