// The persons on the older module's active sensor: memory status, the
// download of every person, identification, enrolment, data change and
// the deletions.
#include "config/clock_record.h"
#include "fingerprint/older_administration.h"
#include "fingerprint/person_files.h"
#include "link/link_support.h"
#include "platform/runtime.h"

namespace vw::huella::anterior {

namespace {

constexpr const char* kTituloEnrolamiento = "Resultado del enrolamiento";
constexpr const char* kTituloIdentificador = "Error de identificador";
// Reads of one person asked before the download gives it up.
constexpr int kLecturasPersona = 3;

}  // namespace

ResultadoModulo AdministracionHuellasAnterior::MostrarEstadoMemoria() {
  ResultadoModulo r = modulo_.GetFlashStatus();
  if (r && r.fin != FinEnvio::Simulado && r.opcode != opcode::RespuestaFlash) r.RespuestaOk = false;
  if (!r) return r;
  const ValoresRespuesta& v = modulo_.Valores();
  EstadoMemoria =
      std::to_string(v.BytesLibres) + " bytes libres y " + std::to_string(v.BytesOcupados) + " bytes ocupados";
  return r;
}

std::optional<std::string> AdministracionHuellasAnterior::BajarRegistro(uint16_t id, ResultadoModulo& fallo) {
  modulo_.GetPersonStatus(id, kTodosLosDedos, 0);
  EsperarSegundos(e_, 0.1);
  const ResultadoModulo r = modulo_.GetPerson(id, kTodosLosDedos, 0);
  if (!r || r.opcode != opcode::Persona) {
    fallo = r;
    return std::nullopt;
  }
  return ArmarRegistroPersona(modulo_.Valores().DatosPersona, modulo_.Valores().DatosBiometricos);
}

std::optional<uint16_t> AdministracionHuellasAnterior::SiguientePersona(uint16_t cursor, std::string& fallo) {
  for (int intento = 0; intento < kLecturasPersona; ++intento) {
    const ResultadoModulo r = modulo_.GetPerson(cursor, kReferenciaListado, 1);
    if (r && r.opcode == opcode::Persona) {
      const DatosPersonaLeidos leidos = LeerDatosPersona(modulo_.Valores().DatosPersona);
      if (leidos.id > cursor) return leidos.id;
      // Not a person after the cursor: taking it would list persons again.
      fallo = "el m\xF3" "dulo devolvi\xF3 la persona " + std::to_string(leidos.id);
      continue;
    }
    fallo = TextoDeFallo(r);
    if (FalloDeTransporte(r)) break;  // the module is not reached: asking again would only wait again
  }
  return std::nullopt;
}

void AdministracionHuellasAnterior::BajarHuellas() {
  if (EquipoElegido == 0) return;
  PunteroOcupado puntero(vista_);
  // The grid is cleared only once the module told how many it holds.
  if (const ResultadoModulo estado = MostrarEstadoMemoria(); !estado) {
    if (!estado.avisado)
      Mensaje("No se bajaron huellas: " + TextoDeFallo(estado), e_.textos[434], Icono::Exclamacion);
    return;
  }
  sensor.Limpiar();
  const int cantidad = modulo_.Valores().PersonasEnModulo;
  Label6 = "Leyendo huellas registradas. Aguarde un instante...";
  vista_.Progreso(1, 0, cantidad);
  EsperarSegundos(e_, 0.5);
  Bajando = true;
  vista_.Refrescar();
  // What the module refuses is said once, in the summary, with who it was.
  modulo_.MostrarErroresModulo = false;
  uint16_t cursor = 0;
  std::vector<std::string> sinLeer;
  for (int i = 1; i <= cantidad; ++i) {
    Capturadas = std::to_string(i) + " de " + std::to_string(cantidad) + " personas con huellas capturadas";
    // The person stored after the cursor: a read that fails is asked
    // again; one that cannot be had stops the download, since nobody
    // knows who comes next.
    std::string fallo;
    const auto siguiente = SiguientePersona(cursor, fallo);
    if (!siguiente) {
      const std::string quien =
          cursor == 0 ? std::string("la primera persona") : "la persona que sigue a la " + std::to_string(cursor);
      sinLeer.push_back(quien + " (" + fallo + ")");
      break;
    }
    cursor = *siguiente;
    EsperarSegundos(e_, 0.1);
    std::optional<std::string> registro;
    ResultadoModulo fallido;
    for (int intento = 0; intento < kLecturasPersona && !registro; ++intento) {
      registro = BajarRegistro(cursor, fallido);
      if (!registro && FalloDeTransporte(fallido)) break;
    }
    if (registro) {
      FilaPersona fila = FilaDeRegistro(*registro);
      fila.Id = std::to_string(cursor);
      sensor.Agregar(std::move(fila));
    } else {
      sinLeer.push_back("la persona " + std::to_string(cursor) + " (" + TextoDeFallo(fallido) + ")");
      if (FalloDeTransporte(fallido)) break;
    }
    vista_.Progreso(1, i, cantidad);
    vista_.Refrescar();
    if (PararBajada) {
      PararBajada = false;
      break;
    }
    EsperarSegundos(e_, 0.1);
  }
  modulo_.MostrarErroresModulo = true;
  Bajando = false;
  vista_.Progreso(1, 0, -1);
  ContarSensor();
  Capturadas.clear();
  vista_.Refrescar();
  std::string texto = "Se bajaron huellas de " + std::to_string(sensor.Personas()) + " personas";
  if (!sinLeer.empty()) {
    texto += "\r\nNo se pudo leer";
    for (std::size_t k = 0; k < sinLeer.size(); ++k) texto += (k == 0 ? " " : "; ") + sinLeer[k];
  }
  Mensaje(texto);
  GuardarListaDeSensor();
  GuardarHuellas();
}

std::optional<PersonaIdentificada> AdministracionHuellasAnterior::Verificar() {
  if (EquipoElegido == 0) return std::nullopt;
  modulo_.SetLeds(Led::LD, ModoLed::Blink, ColorLed::Yellow);  // place the finger
  std::optional<PersonaIdentificada> p;
  const ResultadoModulo r = modulo_.Enviar(PedidoIdentificar());
  if (r && r.opcode == opcode::ResultadoIdentificacion) {
    const uint16_t id = modulo_.Valores().IdPersona;
    const uint16_t dedo = modulo_.Valores().IdReferencia;
    modulo_.GetPerson(id, dedo, 0);
    p = PersonaIdentificada{id, dedo, NombreDeDedo(dedo, ""), LeerDatosPersona(modulo_.Valores().DatosPersona).campos};
    if (dedo < 10) {
      modulo_.SetLeds(Led::LD, ModoLed::Fixed, ColorLed::Green);
      EsperarSegundos(e_, 1);
    }
    e_.vista.Pitido();
  } else {
    modulo_.SetLeds(Led::LD, ModoLed::Fixed, ColorLed::Red);
    EsperarSegundos(e_, 1);
  }
  modulo_.SetLeds(Led::LD, ModoLed::Fixed, ColorLed::Off);
  EsperarSegundos(e_, 0.5);
  modulo_.SetLeds(Led::LD, ModoLed::Fixed, ColorLed::Red);  // the module's idle state
  return p;
}

bool AdministracionHuellasAnterior::BorrarDelSensor(std::size_t fila) {
  if (EquipoElegido == 0 || fila >= sensor.CantidadFilas()) return false;
  const auto id = IdDeTexto(sensor.Fila(fila).Id);
  if (!id) return false;
  if (!Preguntar("Est\xE1 seguro de eliminar las huellas de esta persona", "Remover huella del sensor")) return false;
  PunteroOcupado puntero(vista_);
  if (!modulo_.EliminarHuella(*id, kTodosLosDedos)) return false;
  sensor.Eliminar(fila);
  GuardarListaDeSensor();
  ContarSensor();
  return true;
}

void AdministracionHuellasAnterior::BorrarUnaPersona(const std::string& texto) {
  if (EquipoElegido == 0 || Trim(texto).empty()) return;
  const auto id = IdTecleado(Trim(texto));
  if (!id) {
    Mensaje("Identificador inv\xE1lido. V\xE1lido = 1 a 65000", kTituloIdentificador, Icono::Exclamacion);
    return;
  }
  if (!Preguntar(e_.textos[2027], e_.textos[2028])) return;
  PunteroOcupado puntero(vista_);
  if (const auto fila = sensor.Buscar(std::to_string(*id))) {
    if (modulo_.EliminarHuella(*id, kTodosLosDedos)) {
      sensor.Eliminar(*fila);
      GuardarListaDeSensor();
    }
  } else if (Preguntar(e_.textos[2023] + "\r\n" + e_.textos[2024] + "\r\n" + e_.textos[2025], e_.textos[434])) {
    modulo_.MostrarErroresModulo = false;
    modulo_.EliminarHuella(*id, kTodosLosDedos);
    modulo_.MostrarErroresModulo = true;
  }
  ContarSensor();
}

void AdministracionHuellasAnterior::BorrarTodas() {
  if (EquipoElegido == 0) return;
  if (!Preguntar(e_.textos[2020], e_.textos[2021])) return;
  PunteroOcupado puntero(vista_);
  if (!modulo_.EliminarHuella(kTodasLasPersonas, kTodosLosDedos)) return;
  sensor.Limpiar();
  BorrarListaSensor(e_.entorno.carpeta, NombreLista());
  Label6 = e_.textos[2022];
}

FinEnrolamiento AdministracionHuellasAnterior::Enrolar(const std::string& perId, const CamposPersona& campos,
                                                       std::optional<int> dedo) {
  if (EquipoElegido == 0) return FinEnrolamiento::Invalido;
  if (Trim(perId).empty()) {
    Mensaje("Identificador no ingresado", kTituloIdentificador, Icono::Exclamacion);
    return FinEnrolamiento::Invalido;
  }
  const auto id = IdTecleado(Trim(perId));
  if (!id) {
    Mensaje("Identificador inv\xE1lido. V\xE1lido = 1 a 65000", kTituloIdentificador, Icono::Exclamacion);
    return FinEnrolamiento::Invalido;
  }
  if (!dedo || *dedo < 0 || *dedo > 9) {
    Mensaje("No hay dedo seleccionado", "Error de selecci\xF3n de dedo", Icono::Exclamacion);
    return FinEnrolamiento::Invalido;
  }
  PunteroOcupado puntero(vista_);
  const std::string datos = ArmarDatosPersona(*id, campos);
  EsperarSegundos(e_, 0.25);
  modulo_.SetLeds(Led::LD, ModoLed::Blink, ColorLed::Off);
  EsperarSegundos(e_, 0.25);
  modulo_.SetLeds(Led::LI, ModoLed::Blink, ColorLed::Red);

  auto ledsFinales = [this](ColorLed resultado) {
    modulo_.SetLeds(Led::LD, ModoLed::Fixed, ColorLed::Off);
    EsperarSegundos(e_, 0.25);
    modulo_.SetLeds(Led::LD, ModoLed::Fixed, resultado);
    EsperarSegundos(e_, 1);
    modulo_.SetLeds(Led::LD, ModoLed::Fixed, ColorLed::Off);
    EsperarSegundos(e_, 0.25);
    modulo_.SetLeds(Led::LD, ModoLed::Fixed, ColorLed::Red);
    modulo_.SetLeds(Led::LI, ModoLed::Fixed, ColorLed::Red);
  };
  Paquete pedido = PedidoEnrolar(*id, static_cast<uint16_t>(*dedo));
  int reenvios = 0;
  for (;;) {
    const ResultadoModulo r = modulo_.Enviar(pedido);
    const bool respondido = r.fin == FinEnvio::Respondido;
    if (respondido && r.opcode == opcode::PedirDedo) {
      vista_.Ocupado(false);
      const Respuesta colocado =
          e_.entorno.dialogos.MsgBox("Coloque el dedo en el sensor", Botones::OkCancel, "Requiere dedo");
      vista_.Ocupado(true);
      if (colocado != Respuesta::Ok) {
        Mensaje("Enrolamiento cancelado", kTituloEnrolamiento, Icono::Exclamacion);
        return FinEnrolamiento::Cancelado;
      }
      pedido = PedidoDedoColocado();
      continue;
    }
    if (respondido && r.opcode == opcode::PedirDatos) {
      pedido = PedidoDatosPersona(datos);
      continue;
    }
    if (respondido && r.lectura == LecturaRespuesta::ResultadoOk) {
      ledsFinales(ColorLed::Green);
      Mensaje("Enrolamiento exitoso", kTituloEnrolamiento, Icono::Informacion);
      const std::string clave = std::to_string(*id);
      std::optional<std::size_t> fila = sensor.Buscar(clave);
      if (!fila) {
        FilaPersona nueva;
        nueva.Id = clave;
        nueva.campos = campos;
        sensor.Agregar(std::move(nueva));
        fila = sensor.Buscar(clave);
      }
      const ResultadoModulo persona = modulo_.GetPerson(*id, kTodosLosDedos, 0);
      if (persona && persona.opcode == opcode::Persona)
        sensor.Fila(*fila).registro =
            ArmarRegistroPersona(modulo_.Valores().DatosPersona, modulo_.Valores().DatosBiometricos);
      ContarSensor();
      return FinEnrolamiento::Enrolado;
    }
    if (respondido && r.lectura == LecturaRespuesta::ResultadoError) {
      ledsFinales(ColorLed::Red);
      Mensaje("Enrolamiento cancelado", kTituloEnrolamiento, Icono::Exclamacion);
      ContarSensor();
      return FinEnrolamiento::Rechazado;
    }
    // Silence or a reply the enrolment does not expect: the same request
    // again, a bounded number of times.
    if (++reenvios > kReenviosEnrolamiento || cancelar_.Pedida() || r.fin == FinEnvio::Linea) {
      ledsFinales(ColorLed::Red);
      Mensaje("Enrolamiento cancelado: " + TextoDeFallo(r), kTituloEnrolamiento, Icono::Exclamacion);
      return FinEnrolamiento::SinRespuesta;
    }
  }
}

bool AdministracionHuellasAnterior::CambiarDatos(const std::string& perId, const CamposPersona& campos) {
  if (EquipoElegido == 0) return false;
  if (Trim(perId).empty()) {
    Mensaje("Identificador no ingresado", kTituloIdentificador, Icono::Exclamacion);
    return false;
  }
  const auto id = IdTecleado(Trim(perId));
  const auto fila = id ? sensor.Buscar(std::to_string(*id)) : std::nullopt;
  if (!fila) {
    Mensaje("Esta persona no existe en el sensor");
    return false;
  }
  PunteroOcupado puntero(vista_);
  // The person's row and file change once the module took the new data.
  if (!modulo_.Enviar(PedidoCambiarDatos(ArmarDatosPersona(*id, campos)))) return false;
  FilaPersona& f = sensor.Fila(*fila);
  if (f.ilegible) {
    // The file's fingerprints are not known: a record of the new data alone
    // would replace them with none.
    Mensaje(TextoArchivoIlegible(f) + ": el sensor tom\xF3 los datos, el archivo no se modific\xF3", e_.textos[434],
            Icono::Exclamacion);
    return true;
  }
  f.campos = campos;
  f.registro = RegistroConDatos(f.registro, *id, campos);
  if (!GrabarArchivoPersona(e_.entorno.carpeta, *id, f.registro))
    Mensaje("No se pudo escribir " + NombreArchivoPersona(*id), e_.textos[434], Icono::Error);
  MostrarHuellasDeDisco();
  return true;
}

}  // namespace vw::huella::anterior
