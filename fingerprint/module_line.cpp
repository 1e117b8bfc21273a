#include "fingerprint/module_line.h"

#include <algorithm>

#include "core/logs.h"
#include "core/texts/tabla_textos.h"
#include "core/wait_questions.h"
#include "fingerprint/fingerprint_texts.h"
#include "fingerprint/pass_through.h"
#include "link/line_control.h"
#include "link/link_support.h"
#include "link/window_message.h"

namespace vw::huella {

ResultadoEnlace LineaDeModulo::Asegurar(const RelojEnMano& equipo, bool directo, const char* relevo) {
  // Asking again within the operation would only wait again, or say again
  // that the line is held.
  if (operaciones_ > 0 && fallo_) return *fallo_;
  ResultadoEnlace r = Hacer(equipo, directo, relevo);
  if (!r) fallo_ = r;
  return r;
}

ResultadoEnlace LineaDeModulo::Hacer(const RelojEnMano& equipo, bool directo, const char* relevo) {
  // No clock chosen: no line to send on.
  if (equipo.indice == 0) return Fallido(MotivoFallo::IndiceInvalido, 0, "");
  if (ResultadoEnlace libre = LineaLibre(e_, equipo.indice); !libre) return libre;
  if (directo) {
    if (LineaViva(e_, equipo.indice)) return Logrado(equipo.indice, "+");
    return AbrirLinea(e_, equipo.indice, cancelar_);
  }
  // The relay holds while the connection the write went on does: a clock
  // reached anew (a session closed its line, another clock was reached
  // since) or a line opened since may have dropped it.
  const bool relevando = ConexionDe(e_, equipo) && apertura_ == e_.estado.aperturas;
  ResultadoEnlace r = AsegurarReloj(e_, equipo, cancelar_);
  if (!r || relevo == nullptr || relevando) return r;
  for (int i = 0; i < kIntentosRelevo; ++i) {
    r = EnviarAlReloj(e_, equipo, relevo, cancelar_);
    if (r) {
      Relevado();
      return r;
    }
    if (NadaEnviado(r) || r.Cancelado()) break;
  }
  return r;
}

namespace {

// What the line's own words add to a step's, if anything.
std::string ConDetalle(const Enlace& e, std::string paso, const ResultadoEnlace& r) {
  if (std::string t = TextoFalloEnlace(e, r); !t.empty()) paso += ": " + t;
  return paso;
}

}  // namespace

bool LineaParaComando(Enlace& e, int indice) {
  if (indice == 0) return true;
  const ResultadoEnlace libre = LineaLibre(e, indice);
  if (!libre) e.entorno.dialogos.Aviso(TextoLineaOcupada(libre, kIdiomaEspanol), e.textos[434], Icono::Exclamacion);
  return static_cast<bool>(libre);
}

namespace {

// "1 minuto y 58 segundos", rounded up to the second.
std::string Plazo(int64_t ms) {
  const int64_t s = std::max<int64_t>((ms + 999) / 1000, 0);
  const auto unidad = [](int64_t n, const char* nombre) {
    return std::to_string(n) + " " + nombre + (n == 1 ? "" : "s");
  };
  if (s < 60) return unidad(s, "segundo");
  if (s % 60 == 0) return unidad(s / 60, "minuto");
  return unidad(s / 60, "minuto") + " y " + unidad(s % 60, "segundo");
}

// What the question adds while sessions wait for its answer: who waits,
// and how long the question may still stand.
std::string NotaDeEspera(const SesionesEnEspera& s, int64_t restanteMs, const std::string& quien) {
  std::string esperan;
  if (s.captura.empty())
    esperan = "Una comunicaci\xF3n espera";
  else if (s.comunicacion)
    esperan = "Una comunicaci\xF3n y la captura de las " + s.captura + " esperan";
  else
    esperan = "La captura de las " + s.captura + " espera";
  return esperan + " esta respuesta: si nadie responde en " + Plazo(restanteMs) + ", se cancela " + quien + ".";
}

}  // namespace

std::optional<Respuesta> PreguntarConLinea(Enlace& e, const PreguntaEnComando& p) {
  const int64_t desde = e.entorno.tiempo.Milisegundos();
  std::optional<OcupacionLinea> ocupada(std::in_place, e.estado);
  e.estado.esperaDelOperador =
      p.quien + " espera que se responda \"" + p.mensaje.texto + "\" (si nadie responde en 2 minutos, se cancela)";
  bool vencida = false;
  const Respuesta r =
      PreguntarDesdeComando(e.entorno.dialogos, e.entorno.bomba, p.mensaje, p.ventana, [&] {
        // Nothing else runs between the line let go and the keep-alive's
        // own exchange taking it.
        if (p.mantener) {
          ocupada.reset();
          p.mantener();
          ocupada.emplace(e.estado);
        }
        const std::optional<SesionesEnEspera> sesion = SesionesQueEsperan(e);
        if (!sesion) return MiradaPregunta{};
        // The operator at the box sees what waits for it, whatever window
        // covers the main window's note of it.
        const int64_t restante = std::max(desde, sesion->desdeMs) + kEsperaSesionEnPreguntaMs -
                                 e.entorno.tiempo.Milisegundos();
        vencida = restante <= 0;
        return MiradaPregunta{vencida, NotaDeEspera(*sesion, restante, p.quien)};
      });
  e.estado.esperaDelOperador.clear();
  if (!vencida) return r;
  // Nobody is there to close a box that waits.
  const std::string texto = p.fin + ": \"" + p.mensaje.texto +
                            "\" qued\xF3 sin respuesta 2 minutos mientras una comunicaci\xF3n esperaba la l\xEDnea";
  GrabarTrace(e.entorno, texto);
  e.entorno.dialogos.AvisoSobre(p.ventana, {texto, p.tituloFin, Botones::Ok, Icono::Exclamacion});
  return std::nullopt;
}

std::string TextoSinLinea(const Enlace& e, const ResultadoEnlace& r) {
  switch (r.motivo) {
    case MotivoFallo::LineaOcupada: {
      // The window's messages go on after it (": no se agregaron ...").
      std::string t = TextoLineaOcupada(r, kIdiomaEspanol);
      if (!t.empty() && t.back() == '.') t.pop_back();
      return t;
    }
    case MotivoFallo::OtroReloj:
      // Its record was edited since, or another clock answers at its place.
      return (r.detalle.rfind("el registro", 0) == 0
                  ? std::string("El registro del equipo elegido tiene otro equipo ahora")
                  : "En la l\xEDnea del equipo elegido " + r.detalle) +
             ": no se le envi\xF3 nada";
    case MotivoFallo::Abortado:
      return "Cancelado por el operador";
    case MotivoFallo::IndiceInvalido:
      return e.textos[2029];
    default:
      break;
  }
  // Which step failed: the line (opened, connected, dialled), the clock's
  // identification on it, or the relay to the sensor.
  const std::string& c = r.comando;
  if (c == "+" || r.motivo == MotivoFallo::NoConecta || r.motivo == MotivoFallo::Modem)
    return ConDetalle(e, e.textos[texto_huella::SinConexion], r);
  if (c.rfind(kReleSensor1, 0) == 0) return ConDetalle(e, e.textos[texto_huella::SinRelevo] + "1", r);
  if (c.rfind(kReleSensor2, 0) == 0) return ConDetalle(e, e.textos[texto_huella::SinRelevo] + "2", r);
  if (c.rfind(kSinRele, 0) == 0) return ConDetalle(e, e.textos[texto_huella::RelevoSigue], r);
  return ConDetalle(e, e.textos[texto_huella::SinIdentificacion], r);
}

}  // namespace vw::huella
