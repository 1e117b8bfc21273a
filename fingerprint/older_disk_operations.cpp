// The person files of the older fingerprint window: saving the sensor
// grid, the disk grid, sending persons from disk to the module and the
// export of the disk grid as the employee file of company 00.
#include <algorithm>
#include <filesystem>
#include <optional>

#include "fingerprint/fingerprint_texts.h"
#include "fingerprint/older_administration.h"
#include "fingerprint/person_files.h"
#include "link/link_support.h"
#include "platform/runtime.h"

namespace vw::huella::anterior {

void AdministracionHuellasAnterior::GuardarHuellas() {
  if (EquipoElegido == 0) return;
  PunteroOcupado puntero(vista_);
  GrabarFilas(sensor.Filas());
}

bool AdministracionHuellasAnterior::GrabarFilas(const std::vector<FilaPersona>& filas) {
  int fallidos = 0;
  std::string texto;
  for (const FilaPersona& f : filas) {
    const auto id = IdDeTexto(f.Id);
    // The blank row of an empty grid names no file; an unreadable file is
    // left as it is, not replaced by a record without its fingerprints;
    // nor is a file replaced by a record the module no longer holds.
    if (!id || f.ilegible) continue;
    if (f.sinLeer) {
      texto += (texto.empty() ? "" : "\r\n") + TextoSinLeer(f.Id) + ": " +
               (ExisteArchivoPersona(e_.entorno.carpeta, *id)
                    ? "el archivo " + NombreArchivoPersona(*id) + " no se modific\xF3."
                    : std::string("no se guard\xF3."));
      continue;
    }
    if (!GrabarArchivoPersona(e_.entorno.carpeta, *id, RegistroConDatos(f.registro, *id, f.campos))) ++fallidos;
  }
  if (fallidos > 0)
    texto += (texto.empty() ? "" : "\r\n") + std::string("No se pudieron escribir ") + std::to_string(fallidos) +
             " archivos de personas en " + std::string(kCarpetaPersonas);
  if (texto.empty()) return true;
  Mensaje(texto, e_.textos[434], fallidos > 0 ? Icono::Error : Icono::Exclamacion);
  return fallidos == 0;
}

void AdministracionHuellasAnterior::ContarDisco() {
  const int ilegibles = disco.Ilegibles();
  Label12 = std::to_string(disco.Personas() - ilegibles) + " huellas guardadas en disco";
  if (ilegibles > 0) Label12 += " y " + std::to_string(ilegibles) + " archivos ilegibles";
}

void AdministracionHuellasAnterior::MostrarHuellasDeDisco() {
  disco.Limpiar();
  for (FilaPersona& f : LeerPersonasDeDisco(e_.entorno.carpeta)) disco.Agregar(std::move(f));
  ContarDisco();
}

void AdministracionHuellasAnterior::BorrarArchivoDeDisco(std::size_t fila, std::function<void(bool)> hecho) {
  if (fila >= disco.CantidadFilas()) return;
  // The person of the row pressed; from here on the row goes by its id.
  const std::string clave = disco.Fila(fila).Id;
  const auto id = IdDeTexto(clave);
  if (!id || !ExisteArchivoPersona(e_.entorno.carpeta, *id)) return;  // a row without its file stays
  e_.entorno.dialogos.Preguntar(
      {"Est\xE1 seguro de eliminar las huellas de esta persona del disco", "Remover archivo de huella",
       Botones::YesNo, Icono::Pregunta, 2},
      vida_.Mientras([this, clave, id = *id, hecho = std::move(hecho)](Respuesta r) {
        const bool borrado = r == Respuesta::Yes && BorrarArchivoDeDisco(clave, id);
        if (hecho) hecho(borrado);
      }));
}

bool AdministracionHuellasAnterior::BorrarArchivoDeDisco(const std::string& clave, uint16_t id) {
  if (!BorrarArchivoPersona(e_.entorno.carpeta, id)) {
    Mensaje("No se pudo borrar " + NombreArchivoPersona(id), e_.textos[434], Icono::Error);
    return false;
  }
  if (const auto f = disco.Buscar(clave)) disco.Eliminar(*f);
  ContarDisco();
  return true;
}

void AdministracionHuellasAnterior::CopiarAlSensor(const FilaPersona& fila) {
  if (!sensor.Buscar(fila.Id)) sensor.Agregar(fila);
  ContarSensor();
}

namespace {

// Whether a record carries a fingerprint: an earlier version wrote person
// files with no biometric part, or an empty one, from rows it had no
// record for.
bool ConHuellas(std::string_view registro) {
  return !ReferenciasDe(LeerRegistroPersona(registro).biometricos).empty();
}

}  // namespace

std::optional<bool> AdministracionHuellasAnterior::TieneHuellasEnModulo(uint16_t id, std::string& porque) {
  const auto registro = RegistroEnModulo(id);
  if (!registro) {
    porque = TextoDeFallo(ultimoEnvio_);
    return std::nullopt;
  }
  return !registro->empty() && ConHuellas(*registro);
}

std::optional<bool> AdministracionHuellasAnterior::GuardarEnModulo(uint16_t id, std::string_view registro) {
  return CambiarEnModulo(PedidoGuardarPersona(registro), PersonaEnModulo(id, [registro](const std::string& enModulo) {
                           return !enModulo.empty() && MismaPersona(enModulo, registro);
                         }));
}

AdministracionHuellasAnterior::EnvioDeDisco AdministracionHuellasAnterior::EnviarFilaDeDisco(const FilaPersona& f,
                                                                                            std::string& porque) {
  if (f.Id.empty() || f.ilegible || f.registro.empty()) {
    // Nothing went: no exchange of an earlier person is said for it.
    ultimoEnvio_ = {};
    ultimoEnvio_.fin = FinEnvio::Respondido;
    ultimoEnvio_.avisado = true;
    return EnvioDeDisco::Fallida;
  }
  // The module replaces the person's record whole: a record without
  // fingerprints would take away those it holds. It goes only where the
  // module holds none.
  const bool conHuellas = ConHuellas(f.registro);
  if (!conHuellas) {
    const auto tiene = TieneHuellasEnModulo(*IdDeTexto(f.Id), porque);
    if (!tiene) return FalloDeTransporte(ultimoEnvio_) ? EnvioDeDisco::Fallida : EnvioDeDisco::SinSaber;
    if (*tiene) return EnvioDeDisco::ConservaHuellas;
  }
  EsperarSegundos(e_, 0.25);
  const std::optional<bool> guardada = GuardarEnModulo(*IdDeTexto(f.Id), f.registro);
  if (!guardada) {
    porque = TextoDeFallo(ultimoEnvio_);
    return EnvioDeDisco::QuizaGuardada;
  }
  if (!*guardada) return EnvioDeDisco::Fallida;
  CopiarAlSensor(f);
  return conHuellas ? EnvioDeDisco::Enviada : EnvioDeDisco::EnviadaSinHuellas;
}

std::string AdministracionHuellasAnterior::TextoSinHuellas(const FilaPersona& f, EnvioDeDisco fin,
                                                          const std::string& porque) const {
  const std::string texto = "El archivo " + NombreArchivoPersona(*IdDeTexto(f.Id)) + " no tiene huellas: ";
  const std::string persona = "la persona " + f.Id;
  switch (fin) {
    case EnvioDeDisco::EnviadaSinHuellas:
      return texto + persona + " se agreg\xF3 al sensor sin huellas";
    case EnvioDeDisco::ConservaHuellas:
      return texto + "no se envi\xF3, para no borrar las huellas que el sensor tiene de " + persona;
    case EnvioDeDisco::SinSaber:
      return texto + "no se envi\xF3, porque no se supo si el sensor tiene huellas de " + persona + " (" + porque + ")";
    default:
      return {};
  }
}

namespace {

// A person sent whose store went unanswered, and whose record in the
// module could not be read (`porque`, when given, says why).
std::string TextoQuizaGuardada(const std::string& id, const std::string& porque = {}) {
  return TextoSinSaber("guard\xF3 la persona " + id, porque) + ": no se le volvi\xF3 a enviar";
}

}  // namespace

bool AdministracionHuellasAnterior::EnviarUnaPersona(const std::string& texto) {
  const LineaDeModulo::Operacion operacion(linea_);
  if (EquipoElegido == 0 || !LineaLibreParaModulo()) return false;
  const auto fila = disco.Buscar(Trim(texto));
  if (!fila) {
    Mensaje("No existe la persona seleccionada");
    return false;
  }
  // The send's own copy of the row: the grid may be sorted or read again
  // while the module is waited for.
  const FilaPersona f = disco.Fila(*fila);
  if (f.ilegible) {
    Mensaje(TextoArchivoIlegible(f) + ": no se envi\xF3 al sensor", e_.textos[434], Icono::Exclamacion);
    return false;
  }
  PunteroOcupado puntero(vista_);
  std::string porque;
  const EnvioDeDisco fin = EnviarFilaDeDisco(f, porque);
  if (fin == EnvioDeDisco::Fallida) {
    DecirFallo(ultimoEnvio_);  // as the exchange says it, unless it did
    return false;
  }
  if (fin == EnvioDeDisco::QuizaGuardada) {
    Mensaje(TextoQuizaGuardada(f.Id, porque), e_.textos[434], Icono::Exclamacion);
    return false;
  }
  if (fin != EnvioDeDisco::Enviada) {
    Mensaje(TextoSinHuellas(f, fin, porque), e_.textos[434], Icono::Exclamacion);
    return fin == EnvioDeDisco::EnviadaSinHuellas;
  }
  Mensaje("Las huellas de la persona seleccionada (" + f.Id + ") fueron enviadas");
  return true;
}

int AdministracionHuellasAnterior::EnviarTodas() {
  const LineaDeModulo::Operacion operacion(linea_);
  if (EquipoElegido == 0 || !LineaLibreParaModulo()) return 0;
  // The send's own copy of the rows: the grid may be sorted or read again
  // while the module is waited for.
  const std::vector<FilaPersona> enviar = disco.Filas();
  const int filas = static_cast<int>(enviar.size());
  if (std::none_of(enviar.begin(), enviar.end(), [](const FilaPersona& f) { return !f.Id.empty(); })) {
    Mensaje(e_.textos[texto_huella::DiscoVacio]);
    return 0;
  }
  PunteroOcupado puntero(vista_);
  // A person refused is counted, not shown; why the module was not reached
  // is said once, in the end message.
  modulo_.MostrarErroresModulo = false;
  modulo_.MostrarTransporte = false;
  vista_.Progreso(2, 0, filas);
  Enviando = true;
  vista_.Refrescar();
  int enviadas = 0, rechazadas = 0;
  std::string corte, ilegibles, sinHuellas, quizaGuardada;
  std::optional<std::string> detenidas;  // "STOP": the persons left unsent
  // The persons of the rows from `i` on.
  const auto desde = [&](int i) {
    std::string ids;
    for (int k = i; k < filas; ++k)
      if (const std::string& id = enviar[static_cast<std::size_t>(k)].Id; !id.empty())
        ids += (ids.empty() ? "" : ", ") + id;
    return ids;
  };
  std::string noEnviadas;
  for (int i = 0; i < filas; ++i) {
    const FilaPersona& f = enviar[static_cast<std::size_t>(i)];
    if (f.Id.empty()) continue;
    if (f.ilegible) {
      // Nothing the module could take: not sent, and not one it refused.
      ilegibles += (ilegibles.empty() ? "" : ", ") + NombreArchivoPersona(*IdDeTexto(f.Id));
      continue;
    }
    std::string porque;
    const EnvioDeDisco fin = EnviarFilaDeDisco(f, porque);
    // A file without fingerprints is said by itself, added or not.
    if (const std::string t = TextoSinHuellas(f, fin, porque); !t.empty()) sinHuellas += "\r\n" + t;
    // A person added without fingerprints is said above, not counted
    // among those added with theirs.
    if (fin == EnvioDeDisco::Enviada) {
      ++enviadas;
    } else if (fin == EnvioDeDisco::Fallida || fin == EnvioDeDisco::QuizaGuardada) {
      // The module is not reached: the rest would fail the same way, one
      // wait and one message each.
      if (fin == EnvioDeDisco::QuizaGuardada || FalloDeTransporte(ultimoEnvio_)) {
        corte = TextoDeFallo(ultimoEnvio_);
        if (fin == EnvioDeDisco::QuizaGuardada) quizaGuardada = f.Id;
        // A person the module was found not to hold is among those not
        // sent; one it may hold is said by itself.
        noEnviadas = desde(fin == EnvioDeDisco::QuizaGuardada ? i + 1 : i);
        break;
      }
      ++rechazadas;
    }
    vista_.Progreso(2, i + 1, filas);
    vista_.Refrescar();
    if (PararEnvio) {
      PararEnvio = false;
      detenidas = desde(i + 1);
      break;
    }
  }
  EsperarSegundos(e_, 0.25);
  Enviando = false;
  modulo_.MostrarErroresModulo = true;
  modulo_.MostrarTransporte = true;
  GuardarListaDeSensor();
  vista_.Progreso(2, 0, -1);
  vista_.Refrescar();
  std::string texto = "Se agregaron " + std::to_string(enviadas) + " personas con sus huellas";
  if (detenidas)
    texto += "\r\n" + e_.textos[texto_huella::EnvioDetenido] +
             (detenidas->empty() ? std::string() : e_.textos[texto_huella::NoSeEnviaron] + *detenidas) + ".";
  if (rechazadas > 0) texto += "\r\nEl sensor rechaz\xF3 " + std::to_string(rechazadas) + " personas";
  texto += sinHuellas;
  if (!ilegibles.empty()) texto += "\r\nNo se enviaron los archivos ilegibles " + ilegibles;
  if (!corte.empty()) texto += "\r\nEnv\xEDo interrumpido: " + corte;
  if (!quizaGuardada.empty()) texto += "\r\n" + TextoQuizaGuardada(quizaGuardada);
  if (!noEnviadas.empty()) texto += "\r\nNo se enviaron las personas " + noEnviadas;
  Mensaje(texto);
  return enviadas;
}

void AdministracionHuellasAnterior::ExportarLegajos(std::function<void(bool)> hecho) {
  // The rows the button found, whenever the answer comes.
  std::vector<FilaPersona> filas;
  for (const FilaPersona& f : disco.Filas())
    if (!f.Id.empty() && !f.ilegible) filas.push_back(f);
  auto exportar = [this, filas = std::move(filas), hecho] {
    bool escrito = false;
    {
      PunteroOcupado puntero(vista_);
      escrito = anterior::ExportarLegajos(e_.entorno.carpeta, filas);
    }
    if (!escrito)
      Mensaje("No se pudo escribir " + ArchivoExportacion(e_.entorno.carpeta).filename().string(), e_.textos[434],
              Icono::Error);
    if (hecho) hecho(escrito);
  };
  std::error_code ec;
  if (!std::filesystem::exists(ArchivoExportacion(e_.entorno.carpeta), ec)) {
    exportar();
    return;
  }
  e_.entorno.dialogos.Preguntar(
      {"El archivo de legajos ya existe. Desea reemplazarlo", e_.textos[434], Botones::YesNo, Icono::Pregunta, 2},
      vida_.Mientras([exportar = std::move(exportar), hecho](Respuesta r) {
        if (r == Respuesta::Yes) exportar();
        else if (hecho) hecho(false);
      }));
}

}  // namespace vw::huella::anterior
