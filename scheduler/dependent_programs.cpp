/*
 * Splits and builds the text entries that tie an outside program to a trigger, and runs the ones
 * whose trigger has come. A run walks the positions in order: it reads the entry, checks that the
 * command can be reached, launches it and, when the entry says so, polls until the process ends. A
 * failure is logged and shown, and the run goes on to the next position. Other work can happen
 * during the waits, so the run counts itself as in progress throughout.
 */
#include "scheduler/dependent_programs.h"

#include <unistd.h>

#include <system_error>

#include "core/logs.h"
#include "platform/cp1252.h"
#include "platform/program_folder.h"
#include "platform/runtime.h"

namespace vw {
namespace {

constexpr char kNoSePudoEjecutar[] = "No se pudo ejecutar";
constexpr double kSegundosCartel = 5;
constexpr double kSegundosSondeo = 1;

// The first word, without the quotes around it when quoted.
std::string PrimeraPalabra(std::string_view comando) {
  const std::string t = LTrim(comando);
  if (t.empty()) return t;
  // The word ends at the same kind of quote that opened it, which lets a quoted path contain
  // blanks or the other quote. Without a closing quote the rest of the text is taken.
  if (t[0] == '"' || t[0] == '\'') {
    const size_t fin = t.find(t[0], 1);
    return t.substr(1, fin == std::string::npos ? std::string::npos : fin - 1);
  }
  return t.substr(0, t.find_first_of(" \t"));
}

// Counts a run in progress for as long as it lives.
class EnCursoGuard {
 public:
  // A counter and not a flag, so that if runs overlap, the end of one leaves the other counted.
  // The destructor covers every way out of the run, exceptions included.
  explicit EnCursoGuard(int& n) : n_(n) { ++n_; }
  ~EnCursoGuard() { --n_; }
  EnCursoGuard(const EnCursoGuard&) = delete;
  EnCursoGuard& operator=(const EnCursoGuard&) = delete;

 private:
  int& n_;
};

}  // namespace

std::optional<EntradaDependiente> LeerEntradaDependiente(std::string_view entrada) {
  // Splits at the first colon, so later ones stay in the command: "X::run a:b" gives trigger text
  // "X", waiting on, and command "run a:b".
  const size_t dosPuntos = entrada.find(':');
  if (dosPuntos == std::string_view::npos) return std::nullopt;
  EntradaDependiente e;
  e.textoDisparador = std::string(entrada.substr(0, dosPuntos));
  e.disparador = SlotDeTexto(e.textoDisparador, kPrimerDisparador, kUltimoDisparador);
  size_t inicio = dosPuntos + 1;
  if (inicio < entrada.size() && entrada[inicio] == ':') {
    e.esperar = true;
    ++inicio;
  }
  e.comando = std::string(entrada.substr(inicio));
  return e;
}

std::string ArmarEntradaDependiente(std::string_view disparador, bool esperar, std::string_view comando) {
  return std::string(disparador) + (esperar ? "::" : ":") + std::string(comando);
}

bool ProgramaAlcanzable(std::string_view comando, const std::filesystem::path& carpeta) {
  const std::string palabra = PrimeraPalabra(comando);
  if (palabra.find_first_of("/\\") == std::string::npos) return true;
  const std::filesystem::path ruta = ResolverNombre(carpeta, palabra);
  std::error_code ec;
  // With the error_code a path that cannot be examined counts as no file instead of throwing.
  // Directories are refused as well, although they often carry execute permission.
  return std::filesystem::is_regular_file(ruta, ec) && ::access(ruta.c_str(), X_OK) == 0;
}

EjecutorDependientes::EjecutorDependientes(const Entorno& entorno, EstadoShell& shell, EstadoEspera& espera,
                                           Procesos& procesos, ServiciosDependientes servicios)
    : entorno_(entorno), shell_(shell), espera_(espera), procesos_(procesos), servicios_(std::move(servicios)) {}

void EjecutorDependientes::NoSePudo(const std::string& comando, const std::string& motivo) {
  GrabarTrace(entorno_, std::string(kNoSePudoEjecutar) + " " + comando + (motivo.empty() ? "" : ": " + motivo));
  // The banner handler is optional; the trace line above is written either way and is the one that
  // carries the reason.
  if (servicios_.MostrarCartel)
    servicios_.MostrarCartel(std::string(kNoSePudoEjecutar) + "\r\n" + comando, kSegundosCartel);
}

void EjecutorDependientes::Ejecutar(Disparador disparador) {
  EnCursoGuard guard(enCurso_);
  for (int posicion = 1; posicion <= kPosicionesEjecutadas; ++posicion) {
    // Read afresh at every position: the settings may be reloaded while a
    // program is waited for.
    const auto entrada = LeerEntradaDependiente(shell_.ajustes.ProgramasDependientes[posicion]);
    if (!entrada || entrada->disparador != static_cast<int>(disparador)) continue;
    // Refers to the local copy in `entrada`, so it stays valid if the settings are reloaded during
    // the wait.
    const std::string& comando = entrada->comando;
    if (Trim(comando).empty()) continue;
    if (!ProgramaAlcanzable(comando, entorno_.carpeta)) {
      NoSePudo(comando, "no existe o no puede ejecutarse");
      continue;
    }
    const Lanzamiento l = procesos_.Lanzar(comando);
    if (!l.ok) {
      NoSePudo(comando, l.motivo);
      continue;
    }
    if (!entrada->esperar) continue;
    EstadoProceso estado = procesos_.Estado(l.id);
    while (estado.corriendo) {
      Esperar(entorno_.tiempo, entorno_.bomba, espera_, kSegundosSondeo);
      estado = procesos_.Estado(l.id);
    }
    // A launch that succeeded can still end with the shell unable to run the command, which shows
    // in the exit code. Other exit codes are not reported, and entries that are not waited for do
    // not get this far.
    if (estado.codigo == kCodigoNoEjecutable || estado.codigo == kCodigoNoEncontrado)
      NoSePudo(comando, "el sistema no pudo ejecutarlo (" + std::to_string(estado.codigo) + ")");
  }
}

}  // namespace vw
