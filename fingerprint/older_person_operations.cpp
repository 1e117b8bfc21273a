// The persons on the older module's active sensor: memory status,
// identification, enrolment, data change and the deletions (the download
// is in older_download.cpp).
#include <algorithm>
#include <optional>

#include "config/clock_record.h"
#include "fingerprint/older_administration.h"
#include "fingerprint/module_line.h"
#include "fingerprint/person_files.h"
#include "link/link_support.h"
#include "platform/runtime.h"

namespace vw::huella::anterior {

namespace {

constexpr const char* kTituloEnrolamiento = "Resultado del enrolamiento";
constexpr const char* kTituloIdentificador = "Error de identificador";

}  // namespace

ResultadoModulo AdministracionHuellasAnterior::MostrarEstadoMemoria() {
  const LineaDeModulo::Operacion operacion(linea_);
  ResultadoModulo r = modulo_.GetFlashStatus();
  if (r && r.fin != FinEnvio::Simulado && r.opcode != opcode::RespuestaFlash) r.RespuestaOk = false;
  if (!r) return r;
  const ValoresRespuesta& v = modulo_.Valores();
  EstadoMemoria =
      std::to_string(v.BytesLibres) + " bytes libres y " + std::to_string(v.BytesOcupados) + " bytes ocupados";
  return r;
}

std::optional<PersonaIdentificada> AdministracionHuellasAnterior::Verificar() {
  const LineaDeModulo::Operacion operacion(linea_);
  if (EquipoElegido == 0 || !LineaLibreParaModulo()) return std::nullopt;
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
  const LineaDeModulo::Operacion operacion(linea_);
  if (EquipoElegido == 0 || fila >= sensor.CantidadFilas() || !LineaLibreParaModulo()) return false;
  // The person of the row pressed; from here on the row goes by its id.
  const std::string clave = sensor.Fila(fila).Id;
  const auto id = IdDeTexto(clave);
  if (!id) return false;
  if (!Preguntar("Est\xE1 seguro de eliminar las huellas de esta persona", "Remover huella del sensor")) return false;
  PunteroOcupado puntero(vista_);
  if (!BorrarDelModulo(*id)) return false;
  QuitarDelSensor(clave);
  GuardarListaDeSensor();
  ContarSensor();
  return true;
}

void AdministracionHuellasAnterior::BorrarUnaPersona(const std::string& texto) {
  const LineaDeModulo::Operacion operacion(linea_);
  if (EquipoElegido == 0 || Trim(texto).empty() || !LineaLibreParaModulo()) return;
  const auto id = IdTecleado(Trim(texto));
  if (!id) {
    Mensaje("Identificador inv\xE1lido. V\xE1lido = 1 a 65000", kTituloIdentificador, Icono::Exclamacion);
    return;
  }
  if (!Preguntar(e_.textos[2027], e_.textos[2028])) return;
  PunteroOcupado puntero(vista_);
  const std::string clave = std::to_string(*id);
  if (sensor.Buscar(clave)) {
    if (BorrarDelModulo(*id)) {
      QuitarDelSensor(clave);
      GuardarListaDeSensor();
    }
  } else if (Preguntar(e_.textos[2023] + "\r\n" + e_.textos[2024] + "\r\n" + e_.textos[2025], e_.textos[434])) {
    modulo_.MostrarErroresModulo = false;
    BorrarDelModulo(*id);
    modulo_.MostrarErroresModulo = true;
  }
  ContarSensor();
}

bool AdministracionHuellasAnterior::BorrarDelModulo(uint16_t id) {
  const std::optional<bool> hecho =
      CambiarEnModulo(PedidoBorrar(id, kTodosLosDedos), PersonaEnModulo(id, [](const std::string& registro) {
                        return registro.empty();
                      }));
  return CambioHecho(hecho, "borr\xF3 las huellas de la persona " + std::to_string(id));
}

std::optional<std::string> AdministracionHuellasAnterior::RegistroEnModulo(uint16_t id) {
  // A person it does not hold is an answer here, not an error to show.
  const bool mostrar = modulo_.MostrarErroresModulo;
  modulo_.MostrarErroresModulo = false;
  const ResultadoModulo r = modulo_.GetPerson(id, kTodosLosDedos, 0);
  modulo_.MostrarErroresModulo = mostrar;
  if (r.fin == FinEnvio::Simulado) return std::string();
  if (r && r.opcode == opcode::Persona)
    return ArmarRegistroPersona(modulo_.Valores().DatosPersona, modulo_.Valores().DatosBiometricos);
  if (r.lectura == LecturaRespuesta::ResultadoError && modulo_.Valores().CodigoResultado == kPersonaNoAlmacenada)
    return std::string();
  ultimoEnvio_ = r;
  return std::nullopt;
}

std::function<std::optional<bool>()> AdministracionHuellasAnterior::PersonaEnModulo(
    uint16_t id, std::function<bool(const std::string&)> hecho) {
  return [this, id, hecho = std::move(hecho)]() -> std::optional<bool> {
    const auto registro = RegistroEnModulo(id);
    if (!registro) return std::nullopt;
    return hecho(*registro);
  };
}

void AdministracionHuellasAnterior::QuitarDelSensor(const std::string& clave) {
  if (const auto fila = sensor.Buscar(clave)) sensor.Eliminar(*fila);
}

void AdministracionHuellasAnterior::BorrarTodas() {
  const LineaDeModulo::Operacion operacion(linea_);
  if (EquipoElegido == 0 || !LineaLibreParaModulo()) return;
  if (!Preguntar(e_.textos[2020], e_.textos[2021])) return;
  PunteroOcupado puntero(vista_);
  // Read back, the module holds nobody.
  const std::optional<bool> hecho = CambiarEnModulo(
      PedidoBorrar(kTodasLasPersonas, kTodosLosDedos), [this]() -> std::optional<bool> {
        const ResultadoModulo r = modulo_.GetFlashStatus();
        if (r && r.opcode == opcode::RespuestaFlash) return modulo_.Valores().PersonasEnModulo == 0;
        ultimoEnvio_ = r;
        return std::nullopt;
      });
  if (!CambioHecho(hecho, "borr\xF3 todas las huellas")) return;
  sensor.Limpiar();
  BorrarListaSensor(e_.entorno.carpeta, NombreLista());
  Label6 = e_.textos[2022];
}

FinEnrolamiento AdministracionHuellasAnterior::Enrolar(const std::string& perId, const CamposPersona& campos,
                                                       std::optional<int> dedo) {
  const LineaDeModulo::Operacion operacion(linea_);
  if (EquipoElegido == 0 || !LineaLibreParaModulo()) return FinEnrolamiento::Invalido;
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
  // What failed on the way is said once, in the enrolment's end message.
  std::optional<ModuloAnterior::SinMostrarTransporte> callado;
  callado.emplace(modulo_);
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
  // The person's data end the enrolment and store the person: read back
  // when their answer was lost, the module holds the person's data and the
  // finger (the module refuses to enrol a finger the person has).
  const auto enrolada = PersonaEnModulo(*id, [&datos, dedo = *dedo](const std::string& registro) {
    const RegistroLeido l = LeerRegistroPersona(registro);
    const auto referencias = ReferenciasDe(l.biometricos);
    return !registro.empty() && l.datosPersona == datos &&
           std::any_of(referencias.begin(), referencias.end(),
                       [dedo](const ReferenciaHuella& h) { return h.dedo == dedo; });
  });
  Paquete pedido = PedidoEnrolar(*id, static_cast<uint16_t>(*dedo));
  int reenvios = 0;
  for (;;) {
    std::optional<bool> guardada;
    ResultadoModulo r;
    if (pedido.Opcode == opcode::EnrolarDatos) {
      guardada = CambiarEnModulo(pedido, enrolada);
      r = ultimoEnvio_;
    } else {
      r = modulo_.Enviar(pedido);
    }
    const bool respondido = r.fin == FinEnvio::Respondido;
    // What the person's data did was read back, or could not be.
    const bool leida = pedido.Opcode == opcode::EnrolarDatos && !respondido;
    if (respondido && r.opcode == opcode::PedirDedo) {
      vista_.Ocupado(false);
      // The module waits for the finger. The clock's keep-alive goes on
      // meanwhile, or it would stop relaying to the sensor.
      const std::optional<Respuesta> colocado = PreguntarConLinea(
          e_, {vw::Mensaje{"Coloque el dedo en el sensor", "Requiere dedo", Botones::OkCancel}, vista_.Ventana(),
               "el enrolamiento del Administrador de huellas dactilares", "Enrolamiento cancelado",
               kTituloEnrolamiento, [this] { MantenerVivo(); }});
      vista_.Ocupado(true);
      // Taken down for a session that waited: it said so.
      if (!colocado) return FinEnrolamiento::Cancelado;
      if (*colocado != Respuesta::Ok) {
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
    if ((respondido && r.lectura == LecturaRespuesta::ResultadoOk) || guardada == true) {
      ledsFinales(ColorLed::Green);
      const std::string clave = std::to_string(*id);
      if (!sensor.Buscar(clave)) {
        FilaPersona nueva;
        nueva.Id = clave;
        nueva.campos = campos;
        sensor.Agregar(std::move(nueva));
      }
      // The person's record is read before anything is said: a box that
      // waits lets the line go, and a session waiting for it would take
      // the line before the read.
      const bool mostrar = modulo_.MostrarErroresModulo;
      modulo_.MostrarErroresModulo = false;
      ResultadoModulo persona = modulo_.GetPerson(*id, kTodosLosDedos, 0);
      modulo_.MostrarErroresModulo = mostrar;
      const bool leida = persona && persona.opcode == opcode::Persona;
      // The grid may have been sorted while the module was waited for: the
      // record goes to the person's row, found by its id.
      if (const auto fila = sensor.Buscar(clave)) {
        FilaPersona& f = sensor.Fila(*fila);
        // Without the record read back, the row does not hold what the
        // module now holds of the person.
        f.sinLeer = !leida;
        if (leida)
          f.registro = ArmarRegistroPersona(modulo_.Valores().DatosPersona, modulo_.Valores().DatosBiometricos);
      }
      ContarSensor();
      callado.reset();
      // One message says it all, the record not read back with why: a
      // second box after it would stand alone, over whatever window is in
      // front by then.
      if (leida)
        Mensaje("Enrolamiento exitoso", kTituloEnrolamiento, Icono::Informacion);
      else
        Mensaje("Enrolamiento exitoso\r\n" + TextoSinLeer(clave) + " (" + TextoDeFallo(persona) + ")",
                kTituloEnrolamiento, Icono::Exclamacion);
      return FinEnrolamiento::Enrolado;
    }
    if (respondido && r.lectura == LecturaRespuesta::ResultadoError) {
      ledsFinales(ColorLed::Red);
      Mensaje("Enrolamiento cancelado", kTituloEnrolamiento, Icono::Exclamacion);
      ContarSensor();
      return FinEnrolamiento::Rechazado;
    }
    if (leida && !guardada) {
      ledsFinales(ColorLed::Red);
      Mensaje(TextoSinSaber("guard\xF3 la persona " + std::to_string(*id), TextoDeFallo(ultimoEnvio_)),
              kTituloEnrolamiento, Icono::Exclamacion);
      return FinEnrolamiento::SinRespuesta;
    }
    // Silence or a reply the enrolment does not expect: the same request
    // again, a bounded number of times. Not the person's data: they went
    // again where that was due (CambiarEnModulo).
    if (leida || ++reenvios > kReenviosEnrolamiento || cancelar_.Pedida() || r.fin == FinEnvio::Linea ||
        r.fin == FinEnvio::SinLinea) {
      ledsFinales(ColorLed::Red);
      Mensaje("Enrolamiento cancelado: " + TextoDeFallo(r), kTituloEnrolamiento, Icono::Exclamacion);
      return FinEnrolamiento::SinRespuesta;
    }
  }
}

bool AdministracionHuellasAnterior::CambiarDatos(const std::string& perId, const CamposPersona& campos) {
  const LineaDeModulo::Operacion operacion(linea_);
  if (EquipoElegido == 0 || !LineaLibreParaModulo()) return false;
  if (Trim(perId).empty()) {
    Mensaje("Identificador no ingresado", kTituloIdentificador, Icono::Exclamacion);
    return false;
  }
  const auto id = IdTecleado(Trim(perId));
  const std::string clave = id ? std::to_string(*id) : std::string();
  if (!id || !sensor.Buscar(clave)) {
    Mensaje("Esta persona no existe en el sensor");
    return false;
  }
  PunteroOcupado puntero(vista_);
  // The person's row and file change once the module took the new data
  // (read back, when its answer was lost); the grid may have been sorted
  // meanwhile, so the row is found by its id.
  const std::string datos = ArmarDatosPersona(*id, campos);
  const std::optional<bool> hecho =
      CambiarEnModulo(PedidoCambiarDatos(datos), PersonaEnModulo(*id, [&datos](const std::string& registro) {
                        return !registro.empty() && LeerRegistroPersona(registro).datosPersona == datos;
                      }));
  if (!CambioHecho(hecho, "tom\xF3 los datos de la persona " + clave, ": el archivo no se modific\xF3")) return false;
  const auto fila = sensor.Buscar(clave);
  if (!fila) {
    Mensaje("La persona " + clave + " ya no est\xE1 en la lista del sensor: el sensor tom\xF3 los datos, el archivo "
            "no se modific\xF3",
            e_.textos[434], Icono::Exclamacion);
    return true;
  }
  FilaPersona& f = sensor.Fila(*fila);
  if (f.ilegible || f.sinLeer) {
    // The person's fingerprints are not known: a record of the new data
    // alone would replace them with none, or with those of before.
    Mensaje((f.ilegible ? TextoArchivoIlegible(f) : TextoSinLeer(clave)) +
                ": el sensor tom\xF3 los datos, el archivo no se modific\xF3",
            e_.textos[434], Icono::Exclamacion);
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
