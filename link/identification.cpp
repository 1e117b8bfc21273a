#include "link/identification.h"

#include "link/answer.h"
#include "link/command_engine.h"
#include "link/link_support.h"
#include "link/memory.h"
#include "platform/runtime.h"

namespace vw {

namespace {

constexpr int64_t kMemoriaIdentModulo = 0x1A00;
constexpr int64_t kMemoriaSerieModulo = 0x1FE0;

// "A" or "B" and its 18-character answer; the 15 data characters.
bool Preguntar(Enlace& e, const char* comando, std::string& datos) {
  auto& s = e.estado;
  s.Comando = comando;
  EnviarComando(e, e.config.RelojActual, s.Comando, s.RespuestaOk);
  if (!s.RespuestaOk) return false;
  std::string respuesta;
  RecibirRespuesta(e, kLargoIdentificacion, s.RespuestaOk, respuesta);
  if (!s.RespuestaOk) return false;
  datos = Mid(respuesta, 2, 15);
  return true;
}

void IdentificarModulo(Enlace& e, bool& okA, bool& okB, std::string& ident, std::string& estado) {
  auto& s = e.estado;
  auto& cfg = e.config;
  const int actual = cfg.RelojActual;
  s.ModoModulo = true;
  s.DireccionModulo = cfg.ConfiguracionArchivo[actual][campo::NumeroSerie];
  s.SerieReloj = std::string(kDireccionModulo);

  std::string texto, hex;
  LeerMemoria(e, kMemoriaIdentModulo, 48, texto, hex, s.RespuestaOk);
  ident = Mid(texto, 2, 15);
  estado = Mid(texto, 18, 15);
  std::string serie;
  LeerMemoria(e, kMemoriaSerieModulo, 5, serie, hex, s.RespuestaOk);
  if (serie == s.DireccionModulo) return;

  // What the module holds becomes the clock's address in capture lines and
  // names: a serial that is not five safe characters (a failed read, a
  // blank memory) is not offered to the operator.
  if (!SerieAceptable(serie)) {
    AnotarFallo(e, MotivoFallo::Identificacion, actual, "9", 0, "serie del m\xF3" "dulo ilegible");
    okA = okB = false;
    s.RespuestaOk = false;
    return;
  }
  for (int i = 1; i <= cfg.CantConfig && i <= kMaxRelojes; ++i) {
    if (cfg.ConfiguracionArchivo[i][campo::NumeroSerie] == serie) {
      s.DireccionModulo = serie;
      cfg.Configuracion[i][campo::NumeroSerie] = serie;
      s.RespuestaOk = true;
      return;
    }
  }
  Respuesta r = e.entorno.dialogos.MsgBox(e.textos[388] + serie + e.textos[389], Botones::YesNo,
                                          e.textos[106], Icono::Pregunta);
  if (r == Respuesta::Yes) {
    s.DireccionModulo = serie;
    s.RespuestaOk = true;
  } else {
    AnotarFallo(e, MotivoFallo::Identificacion, actual, "", 0, "m\xF3" "dulo no configurado");
    okA = okB = false;
    s.RespuestaOk = false;
  }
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

void IdentificarEquipo(Enlace& e, bool& okA, bool& okB, std::string& ident, std::string& estado) {
  auto& s = e.estado;
  auto& cfg = e.config;
  const int actual = cfg.RelojActual;
  okA = okB = true;
  ident.clear();
  estado.clear();
  if (!TablaRelojes::IndiceValido(actual)) {
    AnotarFallo(e, MotivoFallo::IndiceInvalido, actual, "A", 0);
    okA = okB = false;
    s.RespuestaOk = false;
    return;
  }
  if (InStr(cfg.ConfiguracionArchivo[actual][campo::Ubicacion], TextoModulo(e)) > 0) {
    IdentificarModulo(e, okA, okB, ident, estado);
    return;
  }

  s.ModoModulo = false;
  s.DireccionModulo.clear();
  if (!Preguntar(e, "A", ident)) {
    okA = okB = false;
    return;
  }
  // The serial the clock reports replaces the configured one; it must be
  // usable as an address and a file name before it is taken.
  if (!SerieAceptable(Right(ident, 5))) {
    AnotarFallo(e, MotivoFallo::Identificacion, actual, "A", 0, "serie ilegible: " + Right(ident, 5));
    okA = okB = false;
    s.RespuestaOk = false;
    return;
  }
  SetTipoEquipo(e, ident.empty() ? ' ' : ident[0]);
  if (!ident.empty() && std::string_view("MBHA3").find(ident[0]) != std::string_view::npos) {
    if (!Preguntar(e, "B", estado)) {
      estado.clear();
      okA = okB = false;
      return;
    }
  }
  cfg.ConfiguracionArchivo[actual][campo::NumeroSerie] = Right(ident, 5);
  s.SerieReloj = cfg.ConfiguracionArchivo[actual][campo::NumeroSerie];
  cfg.Configuracion[actual][campo::NumeroSerie] = s.SerieReloj;
}

void SetTipoEquipo(Enlace& e, char letra) {
  const int actual = e.config.RelojActual;
  if (!TablaRelojes::IndiceValido(actual)) return;
  std::string& formato = e.config.Configuracion[actual][campo::FormatoRegistro];
  auto p = formato.find('\\');
  if (p == std::string::npos || p == 0) return;
  formato[p - 1] = (letra == 'H' || letra == 'B' || letra == 'M') ? '1' : '0';
}

std::string GetTipoEquipo(const Enlace& e) {
  const int actual = e.config.RelojActual;
  if (!TablaRelojes::IndiceValido(actual)) return {};
  const std::string& formato = e.config.Configuracion[actual][campo::FormatoRegistro];
  auto p = formato.find('\\');
  if (p == std::string::npos || p == 0) return {};
  return formato.substr(p - 1, 1);
}

}  // namespace vw
