#include "link/identification.h"

#include "link/command_engine.h"
#include "link/link_support.h"
#include "link/link_texts.h"
#include "link/memory.h"
#include "platform/runtime.h"

namespace vw {

namespace {

constexpr int64_t kMemoriaIdentModulo = 0x1A00;
constexpr int64_t kMemoriaSerieModulo = 0x1FE0;

// "A" or "B" and its 18-character answer.
ResultadoEnlace Preguntar(Enlace& e, int indice, const char* comando, const Cancelacion& cancelar) {
  return Pedir(e, indice, comando, kLargoIdentificacion, ReglaRespuesta::Reintentar, cancelar);
}

Identificacion Rechazada(Identificacion id, ResultadoEnlace r) {
  id.okA = id.okB = false;
  r.RespuestaOk = false;
  id.resultado = std::move(r);
  return id;
}

Identificacion IdentificarModulo(Enlace& e, int actual, const Cancelacion& cancelar) {
  auto& s = e.estado;
  auto& cfg = e.config;
  Identificacion id;
  id.okA = id.okB = true;
  s.ModoModulo = true;
  s.DireccionModulo = cfg.ConfiguracionArchivo[actual][campo::NumeroSerie];
  s.SerieReloj = std::string(kDireccionModulo);

  const LecturaMemoria ident = LeerMemoria(e, actual, kMemoriaIdentModulo, 48, cancelar);
  id.ident = LeerIdentificacion(Mid(ident.texto, 2, 15));
  id.estado = LeerEstado(Mid(ident.texto, 18, 15));
  const LecturaMemoria serieLeida = LeerMemoria(e, actual, kMemoriaSerieModulo, 5, cancelar);
  const std::string& serie = serieLeida.texto;
  id.resultado = serieLeida.resultado;
  if (serie == s.DireccionModulo) return id;

  // What the module holds becomes the clock's address in capture lines and
  // names: a serial that is not five safe characters (a failed read, a
  // blank memory) is not offered to the operator.
  if (!SerieAceptable(serie))
    return Rechazada(id, Fallido(MotivoFallo::Identificacion, actual, "9", 0, "serie del m\xF3" "dulo ilegible"));
  for (int i = 1; i <= cfg.CantConfig && i <= kMaxRelojes; ++i) {
    if (cfg.ConfiguracionArchivo[i][campo::NumeroSerie] == serie) {
      s.DireccionModulo = serie;
      id.resultado = Logrado(actual, "9");
      return id;
    }
  }
  if (!NadieResponde(e) && e.vista.AceptarModulo(PreguntaModuloNoConfigurado(e, serie))) {
    s.DireccionModulo = serie;
    id.resultado = Logrado(actual, "9");
    return id;
  }
  ResultadoEnlace r = Fallido(MotivoFallo::ModuloNoConfigurado, actual, "", 0, "m\xF3" "dulo no configurado: " + serie);
  r.datos = serie;
  return Rechazada(id, std::move(r));
}

}  // namespace

bool SerieAceptable(std::string_view serie) {
  if (serie.size() != 5) return false;
  for (char c : serie) {
    auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b > 0x7E) return false;
    if (std::string_view("^\\/:*?\"<>|").find(c) != std::string_view::npos) return false;
  }
  return true;
}

std::string SerieDelReloj(const EstadoEnlace& estado) {
  return estado.DireccionModulo.empty() ? estado.SerieReloj : estado.DireccionModulo;
}

bool NadieResponde(const Enlace& e) { return e.estado.SesionDesatendida && e.estado.SesionDesatendida(); }

std::string PreguntaModuloNoConfigurado(const Enlace& e, std::string_view serie) {
  return e.textos[texto_enlace::ModuloNoConfiguradoAntes] + std::string(serie) +
         e.textos[texto_enlace::ModuloNoConfiguradoDespues];
}

namespace {

Identificacion Identificar(Enlace& e, int actual, const Cancelacion& cancelar) {
  auto& s = e.estado;
  auto& cfg = e.config;
  Identificacion id;
  if (LeerReloj(cfg.ConfiguracionArchivo[actual]).detrasDeModulo) return IdentificarModulo(e, actual, cancelar);

  s.ModoModulo = false;
  s.DireccionModulo.clear();
  ResultadoEnlace a = Preguntar(e, actual, "A", cancelar);
  if (!a) return Rechazada(id, a);
  id.ident = LeerIdentificacion(a.datos);
  // The serial the clock reports replaces the configured one; it must be
  // usable as an address and a file name before it is taken.
  const std::string serie = Right(id.ident.texto, 5);
  if (!SerieAceptable(serie))
    return Rechazada(id, Fallido(MotivoFallo::Identificacion, actual, "A", 0, "serie ilegible: " + serie));
  SetTipoEquipo(e, actual, id.ident.letra == '\0' ? ' ' : id.ident.letra);
  id.resultado = a;
  if (PideEstado(id.ident.letra)) {
    ResultadoEnlace b = Preguntar(e, actual, "B", cancelar);
    if (!b) return Rechazada(id, b);
    id.estado = LeerEstado(b.datos);
    id.resultado = b;
  }
  id.okA = id.okB = true;
  cfg.ConfiguracionArchivo[actual][campo::NumeroSerie] = serie;
  s.SerieReloj = cfg.ConfiguracionArchivo[actual][campo::NumeroSerie];
  return id;
}

}  // namespace

Identificacion IdentificarEquipo(Enlace& e, int actual, const Cancelacion& cancelar) {
  auto& s = e.estado;
  if (!TablaRelojes::IndiceValido(actual))
    return Rechazada(Identificacion{}, Fallido(MotivoFallo::IndiceInvalido, actual, "A"));
  // What the connection knows of its clock is about to be this one's: a
  // clock connected or identified before is no longer the one it describes.
  if (s.RelojConectado != actual) s.RelojConectado = 0;
  s.RelojIdentificado = 0;
  Identificacion id = Identificar(e, actual, cancelar);
  // What the connection identified is kept with it, whoever asked: a window
  // that holds this record's clock compares it with what it read.
  if (id.okA) {
    s.RelojIdentificado = actual;
    s.IdentReloj = id.ident;
  }
  return id;
}

void SetTipoEquipo(Enlace& e, int actual, char letra) {
  if (!TablaRelojes::IndiceValido(actual)) return;
  std::string& formato = e.config.ConfiguracionArchivo[actual][campo::FormatoRegistro];
  auto p = formato.find('\\');
  if (p == std::string::npos || p == 0) return;
  formato[p - 1] = TipoEquipoDeLetra(letra);
}

std::string GetTipoEquipo(const Enlace& e, int actual) {
  if (!TablaRelojes::IndiceValido(actual)) return {};
  const std::string& formato = e.config.ConfiguracionArchivo[actual][campo::FormatoRegistro];
  auto p = formato.find('\\');
  if (p == std::string::npos || p == 0) return {};
  return formato.substr(p - 1, 1);
}

}  // namespace vw
