#include "scheduler/capture_editor.h"

#include <algorithm>

#include "platform/runtime.h"
#include "scheduler/capture_schedule.h"

namespace vw {
namespace {

constexpr int kTextoPideHora = 84;
constexpr int kTextoEjemploHora = 85;
constexpr int kTextoTituloHora = 86;
constexpr int kTextoEliminar = 89;
constexpr int kTextoTituloEliminar = 90;
constexpr int kTextoPideInicio = 96;
constexpr int kTextoEjemploInicio = 97;
constexpr int kTextoProgramar = 98;
constexpr int kTextoConfirmaPeriodo = 99;
constexpr int kTextoRemueveProgramacion = 298;
constexpr int kTextoAtencion = 434;
constexpr int kTextoDatosModificados = 1082;
constexpr int kTextoTituloVentana = 1400;
constexpr int kTextoDeseaContinuar = 1442;
constexpr int kGrupoMaximo = 8;

std::string HoraDeMinutos(int minutos) { return Cero(minutos / 60, 2) + ":" + Cero(minutos % 60, 2); }

// A time asked again is told why: the line put above the question.
std::string HoraRechazada(const std::string& hora, int idioma) {
  static constexpr const char* kAntes[] = {"Hora inv\xE1lida: ", "Hora inv\xE1lida: ", "Invalid time: "};
  static constexpr const char* kDespues[] = {". Escriba la hora como hh:mm, de 00:00 a 23:59.",
                                             ". Escreva a hora como hh:mm, de 00:00 a 23:59.",
                                             ". Type the time as hh:mm, from 00:00 to 23:59."};
  const size_t i = static_cast<size_t>(std::clamp(idioma, 0, 2));
  return kAntes[i] + hora + kDespues[i] + "\r\n";
}

// Enough for any operator; a box that keeps giving the same refused time
// cannot keep the editor asking for ever.
constexpr int kIntentosHora = 20;

}  // namespace

EditorCapturas::EditorCapturas(EstadoShell& shell, Dialogos& dialogos) : shell_(shell), dialogos_(dialogos) {}

void EditorCapturas::Cargar() {
  filas_.clear();
  aplicarHabilitado_ = false;
  auto& ajustes = shell_.ajustes;
  if (ajustes.ConstComm == 1) {
    constante_ = true;
    fila_ = columna_ = 0;
    return;
  }
  constante_ = false;
  ajustes.ConstComm = 0;
  for (const std::string& e : EntradasProgramadas(ajustes.ComunicacionesProgramadas))
    filas_.push_back({HoraDeEntrada(e), GrupoMostrado(e)});
  fila_ = filas_.empty() ? 0 : 1;
  columna_ = 0;
  Ordenar();
}

void EditorCapturas::FijarCelda(int fila, int columna) {
  fila_ = std::clamp(fila, 0, static_cast<int>(filas_.size()));
  columna_ = std::clamp(columna, 0, 1);
}

std::optional<std::string> EditorCapturas::PedirHora(std::string inicial, bool vacioCancela) {
  const std::string pregunta = T()[kTextoPideHora] + "\r\n" + T()[kTextoEjemploHora];
  std::string motivo;
  for (int intento = 0; intento < kIntentosHora; ++intento) {
    auto r = dialogos_.InputBox(motivo + pregunta, T()[kTextoTituloHora], inicial);
    if (!r) return std::nullopt;
    std::string hora = *r;
    if (hora.empty()) {
      if (vacioCancela) return std::nullopt;
      hora = inicial;  // the time it had
    }
    if (EsHoraValida(hora)) return hora;
    inicial = hora;
    motivo = HoraRechazada(hora, shell_.IdiomaActual);
  }
  return std::nullopt;
}

void EditorCapturas::Agregar() {
  if (constante_) return;
  if (filas_.size() >= static_cast<size_t>(kMaxComunicacionesProgramadas)) {
    dialogos_.MsgBox(MensajeTablaLlena("de capturas programadas", kMaxComunicacionesProgramadas), Botones::Ok,
                     T()[kTextoTituloVentana], Icono::Exclamacion);
    return;
  }
  const auto hora = PedirHora("", true);
  if (!hora) return;
  filas_.push_back({*hora, "1"});
  if (fila_ == 0) fila_ = 1;
  Ordenar();
  aplicarHabilitado_ = true;
}

void EditorCapturas::Editar() {
  if (fila_ < 1 || fila_ > static_cast<int>(filas_.size())) return;
  FilaCaptura& f = filas_[static_cast<size_t>(fila_ - 1)];
  if (columna_ == 1) {
    // A group no number an int64 holds ("-1e300") is read as no group.
    const int64_t g = EnteroLeido<int64_t>(Val(f.grupo)).value_or(0);
    f.grupo = g >= kGrupoMaximo ? "1" : Trim(Str(g + 1));
  } else {
    const auto hora = PedirHora(f.hora, false);
    if (!hora) return;
    f.hora = *hora;
  }
  aplicarHabilitado_ = true;
  Ordenar();
}

void EditorCapturas::Eliminar() {
  if (constante_ || fila_ < 1 || fila_ > static_cast<int>(filas_.size())) return;
  const std::string hora = filas_[static_cast<size_t>(fila_ - 1)].hora;
  if (hora.size() < 3 || hora[2] != ':') return;
  std::string sinBlancos = hora;
  sinBlancos.erase(std::remove(sinBlancos.begin(), sinBlancos.end(), ' '), sinBlancos.end());
  const Mensaje m{T()[kTextoEliminar] + sinBlancos, T()[kTextoTituloEliminar], Botones::YesNo, Icono::Pregunta, 2};
  if (dialogos_.MsgBox(m) == Respuesta::Yes) {
    filas_.erase(filas_.begin() + (fila_ - 1));
    fila_ = std::min(fila_, static_cast<int>(filas_.size()));
  }
  Ordenar();
  aplicarHabilitado_ = true;
}

void EditorCapturas::GenerarCapturasPeriodicas(int n) {
  if (constante_ || n < 1) return;
  const int paso = 1440 / n;
  const std::string propuesta = HoraDeMinutos(paso % 1440);
  const std::string pregunta = T()[kTextoPideInicio] + "\r\n\r\n" + T()[kTextoEjemploInicio];
  std::string hora;
  std::string motivo;
  for (int intento = 0; !EsHoraValida(hora); ++intento) {
    if (intento == kIntentosHora) return;
    auto r = dialogos_.InputBox(motivo + pregunta, T()[kTextoProgramar], propuesta);
    if (!r || r->empty()) return;
    hora = *r;
    motivo = HoraRechazada(hora, shell_.IdiomaActual);
  }
  const Mensaje m{T()[kTextoConfirmaPeriodo], T()[kTextoProgramar], Botones::YesNo, Icono::Pregunta, 2};
  if (dialogos_.MsgBox(m) == Respuesta::Yes) {
    filas_.clear();
    const int inicio = std::stoi(hora.substr(0, 2)) * 60 + std::stoi(hora.substr(3, 2));
    for (int i = 0; i < n; ++i) filas_.push_back({HoraDeMinutos((inicio + i * paso) % 1440), "1"});
    fila_ = 1;
    columna_ = 0;
  }
  Ordenar();
  aplicarHabilitado_ = true;
}

void EditorCapturas::Continuamente() {
  auto& ajustes = shell_.ajustes;
  if (constante_) {
    constante_ = false;
    ajustes.ConstComm = 0;
    return;
  }
  const Mensaje m{T()[kTextoRemueveProgramacion] + "\r\n" + T()[kTextoDeseaContinuar], T()[kTextoAtencion],
                  Botones::YesNo, Icono::Pregunta, 1};
  if (dialogos_.MsgBox(m) != Respuesta::Yes) return;
  ajustes.ComunicacionesProgramadas.Vaciar();
  ajustes.ConstComm = 1;
  filas_.clear();
  fila_ = columna_ = 0;
  constante_ = true;
}

void EditorCapturas::Aplicar() {
  Ordenar();
  auto& tabla = shell_.ajustes.ComunicacionesProgramadas;
  tabla.Vaciar();
  int slot = TablaComunicaciones::kPrimero;
  for (const FilaCaptura& f : filas_) tabla.Fijar(slot++, ArmarEntrada(f.hora, f.grupo));
  aplicarHabilitado_ = false;
}

CierreEditor EditorCapturas::Cancelar() {
  if (!aplicarHabilitado_) return CierreEditor::Cerrar;
  const Mensaje m{T()[kTextoDatosModificados], T()[kTextoTituloVentana], Botones::YesNoCancel, Icono::Pregunta, 1};
  return PreguntarCierre(dialogos_, m, [this] {
    Aplicar();
    return std::string();
  });
}

void EditorCapturas::Ordenar() {
  std::stable_sort(filas_.begin(), filas_.end(),
                   [](const FilaCaptura& a, const FilaCaptura& b) { return a.hora < b.hora; });
}

}  // namespace vw
