/*
 * Moves a clock's pass-through between its fingerprint sensors and talks to the module behind it,
 * keeping the sensor list, the module configuration and the messages in step. ElegirEquipo comes
 * first: it fills EquipoElegido, equipo_ and SensorActivo, and with no clock chosen ElegirSensor,
 * MantenerVivo and NombreLista do nothing. The constructor hooks the module so that its packets
 * first secure the line from equipo_ and SensorActivo, which makes those two the state to keep
 * right. Paso leaves its failure in ultimoPaso_. CambiarEnModulo leaves its last exchange in
 * ultimoEnvio_, from which CambioHecho and DecirFallo build what the user is told.
 */
#include "fingerprint/older_administration.h"

#include <algorithm>
#include <cctype>

#include "config/clock_options.h"
#include "config/clock_record.h"
#include "config/configured_clock.h"
#include "fingerprint/pass_through.h"
#include "fingerprint/person_files.h"
#include "link/command_engine.h"
#include "link/line_control.h"
#include "link/link_support.h"
#include "link/window_message.h"
#include "platform/hex_digits.h"
#include "platform/runtime.h"

namespace vw::huella::anterior {

// The switches are independent and their order does not matter: "/HSR /Monitor" sets ModoDirecto
// and MonitorHuellas and leaves ModoSinSensor false.
ModosVentanaAnterior ModosDeLineaComandos(std::string_view lineaComandos) {
  std::string l(lineaComandos);
  // The character is taken as unsigned because std::tolower is undefined for negative values,
  // which accented bytes would give where char is signed.
  std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  ModosVentanaAnterior m;
  m.MonitorHuellas = l.find("/monitor") != std::string::npos;
  m.ModoDirecto = l.find("/hsr") != std::string::npos;
  m.ModoSinSensor = l.find("/rsh") != std::string::npos;
  return m;
}

// The position is the finger number used in the records: 0 to 4 run from the left little finger to
// the left thumb, 5 to 9 from the right thumb to the right little finger. Reordering the names
// would mislabel the fingers.
const std::array<std::string, 10>& NombresDedos() {
  static const std::array<std::string, 10> nombres = {
      "Me\xF1ique izquierdo", "Anular izquierdo", "Medio izquierdo", "Indice izquierdo", "Pulgar izquierdo",
      "Pulgar derecho",       "Indice derecho",   "Medio derecho",   "Anular derecho",   "Me\xF1ique derecho"};
  return nombres;
}

std::string TextoSinLeer(const std::string& id) {
  return "El sensor no entreg\xF3 las huellas de la persona " + id + " tras su enrolamiento";
}

std::string TextoSinSaber(const std::string& hecho, const std::string& porque) {
  return "No se supo si el sensor " + hecho + (porque.empty() ? "" : " (" + porque + ")");
}

std::string VistaHexadecimal(std::string_view registro) {
  const std::string hex = HexDeBytes(registro);
  std::string texto;
  // The last line may be shorter, as substr stops at the end of the text: 40 digits give one line
  // of 32 and one of 8. An empty record gives an empty text.
  for (std::size_t i = 0; i < hex.size(); i += 32) texto += hex.substr(i, 32) + "\r\n";
  return texto;
}

std::string DetalleDeHuellas(const FilaPersona& fila) {
  // Tested before the empty record, so that an unreadable file gets its own message rather than
  // the blank detail of a row without a record.
  if (fila.ilegible) return TextoArchivoIlegible(fila) + ": no se puede leer.";
  if (fila.registro.empty()) return {};
  std::string texto = "En el archivo de esta persona (" + fila.Id +
                      ") figuran las huellas detalladas con la siguiente informaci\xF3n:\r\n";
  for (const ReferenciaHuella& r : ReferenciasDe(LeerRegistroPersona(fila.registro).biometricos)) {
    // The finger number comes from the record, so it is checked before it indexes the ten names: 4
    // reads "Pulgar izquierdo", 12 reads "Dedo 12".
    const std::string nombre = r.dedo < 10 ? NombresDedos()[r.dedo] : "Dedo " + std::to_string(r.dedo);
    texto += "\r\n" + nombre + ":  " + std::to_string(r.largo) + " bytes de informaci\xF3n";
  }
  return texto;
}

// The two callbacks set here capture this, so the object has to stay at its address while modulo_
// can call them. The references passed in are kept too and must outlive it.
AdministracionHuellasAnterior::AdministracionHuellasAnterior(Enlace& e, ListaFija<10>& titulos,
                                                             VistaHuellasAnterior& vista,
                                                             const Cancelacion& cancelar, ModosVentanaAnterior modos)
    : e_(e),
      titulos_(titulos),
      vista_(vista),
      cancelar_(cancelar),
      modos_(modos),
      monitor_(e.entorno, modos.MonitorHuellas),
      linea_(e, cancelar),
      modulo_(e, cancelar) {
  modulo_.Conversacion().ModoSinSensor = modos_.ModoSinSensor;
  modulo_.Conversacion().monitor = &monitor_;
  // Every packet goes on the chosen clock's line, relaying to the active
  // sensor, whatever a session or another window did with the line since;
  // what failed is said once in an operation: here, unless the operation
  // says its exchanges' failures itself.
  modulo_.Conversacion().antesDeEnviar = [this] {
    // Taken before Asegurar, which may itself record a failure. It is true outside an operation,
    // or inside one whose line has not failed yet, so repeated failures in one operation give one
    // message.
    const bool nueva = !(linea_.EnOperacion() && linea_.Fallo());
    // Relevo is evaluated at each packet, so a change of SensorActivo takes effect from the next
    // one without setting this hook again.
    ResultadoEnlace r = linea_.Asegurar(equipo_, modos_.ModoDirecto, Relevo());
    if (!r && nueva) {
      // Remembers whether the failure was shown. While CambiarEnModulo keeps transport failures
      // quiet this becomes false, and DecirFallo then knows that it still has to say it.
      sinLineaDicha_ = modulo_.MostrarTransporte;
      if (sinLineaDicha_) Mensaje(TextoSinLinea(e_, r), e_.textos[434], Icono::Error);
    }
    return r;
  };
  // What the module's exchanges say is the window's, as its own messages.
  modulo_.DecirMensaje = [this](const vw::Mensaje& m) {
    DecirEnVentana(e_.entorno.dialogos, e_, m, vista_.Ventana());
  };
  for (int i = 1; i <= 10; ++i)
    if (titulos_[i].empty()) titulos_.Fijar(i, "Dato" + std::to_string(i));
  Label6 = "Huellas registradas en equipo";
  MostrarHuellasDeDisco();
}

void AdministracionHuellasAnterior::Mensaje(const std::string& texto, const std::string& titulo, Icono icono) {
  DecirEnVentana(e_.entorno.dialogos, e_, {texto, titulo, Botones::Ok, icono}, vista_.Ventana());
}

bool AdministracionHuellasAnterior::LineaLibreParaModulo() { return LineaParaComando(e_, EquipoElegido); }

bool AdministracionHuellasAnterior::Preguntar(const std::string& texto, const std::string& titulo) {
  // Only an explicit Yes counts as consent; whatever else the dialog returns is taken as no.
  return e_.entorno.dialogos.MsgBox(texto, Botones::YesNo, titulo, Icono::Pregunta, 2) == Respuesta::Yes;
}

// Sends one pass-through write to the chosen clock, up to `veces` attempts. A caller that gets
// false finds the reason in ultimoPaso_.
bool AdministracionHuellasAnterior::Paso(const char* comando, int veces, double pausa) {
  const bool ok = IntentosPaso(e_, equipo_, modos_.ModoDirecto, comando, veces, pausa, cancelar_, &ultimoPaso_);
  // The time is noted even when the step failed, which puts off the next keep-alive of
  // MantenerVivo.
  if (!modos_.ModoDirecto) modulo_.UltimoEnvioMs = e_.entorno.tiempo.Milisegundos();
  // Tells the line keeper that the clock has taken a pass-through write; a failed step must not be
  // recorded as one.
  if (ok) linea_.Relevado();
  return ok;
}

const char* AdministracionHuellasAnterior::Relevo() const {
  return SensorActivo == 1 ? kReleSensor1 : SensorActivo == 2 ? kReleSensor2 : nullptr;
}


void AdministracionHuellasAnterior::LedsReposo(Led led1, ModoLed m1, ColorLed c1, Led led2, ModoLed m2,
                                               ColorLed c2) {
  modulo_.SetLeds(led1, m1, c1);
  modulo_.SetLeds(led2, m2, c2);
}

// At most two sends. If the first answer is lost and the read-back finds the change missing, the
// request goes again; if the second ends the same way, the result is false. A read-back that finds
// the change gives true without a resend.
std::optional<bool> AdministracionHuellasAnterior::CambiarEnModulo(const Paquete& pedido,
                                                                  const std::function<std::optional<bool>()>& hecho) {
  const ModuloAnterior::SinMostrarTransporte callado(modulo_);
  std::optional<bool> r = false;
  for (int vez = 0; vez < 2; ++vez) {
    ultimoEnvio_ = modulo_.Enviar(pedido);
    // A clear answer ends it here, and so does a failure after which the module cannot have acted.
    // Only quizaHecho, the doubtful case, goes on to the read-back.
    if (ultimoEnvio_ || !ultimoEnvio_.quizaHecho) return static_cast<bool>(ultimoEnvio_);
    // Its answer did not come: the module may have done it. What it holds
    // is an answer here, not an error to show.
    const ResultadoModulo envio = ultimoEnvio_;
    // The earlier setting is saved and put back rather than simply set to true, so a caller that
    // had already hidden module errors keeps them hidden.
    const bool mostrar = modulo_.MostrarErroresModulo;
    modulo_.MostrarErroresModulo = false;
    r = hecho();
    modulo_.MostrarErroresModulo = mostrar;
    // An unreadable state returns at once: sending again without knowing what the module holds
    // could repeat a command already carried out.
    if (!r || *r) return r;
    // Not done: sent once more; a second time not done, the module was not
    // reached.
    ultimoEnvio_ = envio;
  }
  return r;
}

// A line failure may already have been shown by the antesDeEnviar hook, so sinLineaDicha_ is
// checked first and then set. Other failures go through the module's own wording.
void AdministracionHuellasAnterior::DecirFallo(ResultadoModulo r) {
  if (r.fin != FinEnvio::SinLinea) {
    modulo_.Decir(r);
    return;
  }
  if (sinLineaDicha_) return;
  sinLineaDicha_ = true;
  Mensaje(TextoDeFallo(r), e_.textos[434], Icono::Error);
}

// Keeps the three outcomes apart: unknown gives the "No se supo" text with the reason, false gives
// the failure itself, and true says nothing.
bool AdministracionHuellasAnterior::CambioHecho(const std::optional<bool>& hecho, const std::string& que,
                                                const std::string& resto) {
  if (!hecho)
    Mensaje(TextoSinSaber(que, TextoDeFallo(ultimoEnvio_)) + resto, e_.textos[434], Icono::Exclamacion);
  else if (!*hecho)
    DecirFallo(ultimoEnvio_);
  // Unknown is returned as false, so callers treat only a confirmed change as done.
  return hecho.value_or(false);
}

std::string AdministracionHuellasAnterior::TextoDeFallo(const ResultadoModulo& r) const {
  // How the exchange ended decides first. The reading of the response is consulted only for
  // endings without a text of their own.
  switch (r.fin) {
    case FinEnvio::SinRespuesta:
      return "el sensor no responde";
    case FinEnvio::RespuestaDanada:
      // The literal is split because a hex escape takes in every hex digit after it: joined, the
      // "a" and "d" that follow would become part of the character code.
      return "respuesta da\xF1" "ada";
    case FinEnvio::EstadoRechazado:
      return r.TextoEstado;
    case FinEnvio::Cancelado:
      return "cancelado";
    case FinEnvio::Linea:
      return e_.textos[2029];
    case FinEnvio::SinLinea:
      return linea_.Fallo() ? TextoSinLinea(e_, *linea_.Fallo()) : e_.textos[2029];
    default:
      break;
  }
  if (r.lectura == LecturaRespuesta::ResultadoError) return r.TextoResultado;
  if (r.lectura == LecturaRespuesta::Malformada) return "respuesta incompleta";
  return "respuesta inesperada";
}

// ------------------------------------------------------------ clock and sensors

FinEleccionAnterior AdministracionHuellasAnterior::ElegirEquipo(int indice) {
  // Nothing changes, for the clock chosen before either, while a session or
  // another window's command holds the line.
  if (!LineaParaComando(e_, indice)) return FinEleccionAnterior::SinCambio;
  const LineaDeModulo::Operacion operacion(linea_);
  PunteroOcupado puntero(vista_);
  const auto& archivo = e_.config.ConfiguracionArchivo;
  // The clock chosen before stops relaying and its line closes.
  if (EquipoElegido != 0) {
    // The previous clock must confirm that it stopped relaying before anything is cleared. On
    // failure EquipoElegido and SensorActivo still describe it, so the window goes on with the old
    // choice.
    if (!Paso(kSinRele, kIntentosPaso, 0.1)) {
      Mensaje(TextoSinLinea(e_, ultimoPaso_));
      return FinEleccionAnterior::SinCambio;
    }
    if (!modos_.ModoDirecto) CerrarLinea(e_, EquipoElegido);
    EsperarSegundos(e_, 0.25);
  }
  EquipoElegido = 0;
  SensorActivo = 0;
  EstadoMemoria.clear();  // the figures were the previous sensor's
  // Valid records run from 1 to CantConfig. Passing 0 therefore lets go of the previous clock and
  // leaves none chosen.
  if (indice < 1 || indice > e_.config.CantConfig) return FinEleccionAnterior::SinConexion;
  EquipoElegido = indice;
  equipo_ = RelojDelRegistro(e_.config, indice);
  modulo_.Conversacion().indice = indice;
  // The choice is already stored at this point, so a clock sent to the other window still counts
  // as chosen and the next ElegirEquipo releases it first.
  if (!LeerReloj(e_.config.ConfiguracionArchivo[indice]).Opcion(OpcionModuloAnterior))
    return FinEleccionAnterior::GeneracionActual;
  if (modos_.ModoDirecto) {
    // The module is on the record's line itself and no clock command will
    // connect it: the line is opened here, whatever its kind.
    if (const ResultadoEnlace abierta = AbrirLinea(e_, indice, cancelar_); !abierta) {
      const std::string texto = TextoFalloEnlace(e_, abierta);
      Mensaje(texto.empty() ? e_.textos[2029] : texto, e_.textos[434], Icono::Error);
      EquipoElegido = 0;
      return FinEleccionAnterior::SinConexion;
    }
  } else if (Trim(archivo[indice][campo::Telefono]).empty()) {
    // Reached only for a record without a telephone number. The result is not examined; the
    // parameter read below has its own failure path.
    AbrirLinea(e_, indice, cancelar_);
  }
  EsperarSegundos(e_, 0.25);
  if (!modos_.ModoDirecto) {
    e_.config.RelojActual = indice;
    const int sensores = SensoresDeBits(TraerProtectedVarsDelEquipo(e_, indice, equipo_, cancelar_));
    // A negative result means that the read failed. It is raised to 0 before the bits are tested,
    // because a value such as -1 has every bit set and would enable both sensors. The raw value is
    // kept to choose the message below.
    SensoresDelEquipo = std::max(sensores, 0);
    Sensor1Habilitado = (SensoresDelEquipo & 256) != 0;
    Sensor2Habilitado = (SensoresDelEquipo & 1) != 0;
    if (!Sensor1Habilitado && !Sensor2Habilitado) {
      TabsHabilitados = false;
      Mensaje(e_.textos[sensores < 0 ? 2029 : 2043]);
      CerrarLinea(e_, indice);
      // Cleared so that later commands do not take a clock whose line was just closed.
      EquipoElegido = 0;
      return sensores < 0 ? FinEleccionAnterior::SinConexion : FinEleccionAnterior::SinLector;
    }
  }
  TabsHabilitados = true;
  auto sinConexion = [this] {
    Mensaje(TextoSinLinea(e_, ultimoPaso_));
    return FinEleccionAnterior::SinConexion;
  };
  if (!Paso(kReleSensor1Cierre)) return sinConexion();
  if (Sensor1Habilitado) {
    LedsReposo(Led::LI, ModoLed::Fixed, ColorLed::Red, Led::LD, ModoLed::Fixed, ColorLed::Red);
    SensorActivo = 1;
  }
  // With both sensors (257) the order is sensor 1, its lights, sensor 2, its lights, then back to
  // sensor 1, which ends as the active one. With sensor 2 alone the relay stays there.
  // SensorActivo moves only after the matching step succeeded.
  if (Sensor2Habilitado) {
    if (!Paso(kReleSensor2Cierre)) return sinConexion();
    EsperarSegundos(e_, 0.25);
    LedsReposo(Led::LI, ModoLed::Fixed, ColorLed::Red, Led::LD, ModoLed::Fixed, ColorLed::Red);
    SensorActivo = 2;
    if (Sensor1Habilitado) {
      if (!Paso(kReleSensor1Cierre)) return sinConexion();
      SensorActivo = 1;
    }
  }
  // Must follow the final value of SensorActivo, since the list's file name is built from it.
  CargarListaDeSensor();
  return FinEleccionAnterior::Elegido;
}

bool AdministracionHuellasAnterior::ElegirSensor(int sensor) {
  // The line is checked last because a refusal is told to the user; a call without a clock or with
  // a wrong sensor number returns quietly before that.
  if (EquipoElegido == 0 || (sensor != 1 && sensor != 2) || !LineaLibreParaModulo()) return false;
  if (!Paso(sensor == 1 ? kReleSensor1 : kReleSensor2)) {
    Mensaje(TextoSinLinea(e_, ultimoPaso_));
    return false;
  }
  SensorActivo = sensor;
  EstadoMemoria.clear();  // the figures were the other sensor's
  CargarListaDeSensor();
  EsperarSegundos(e_, 0.25);
  return true;
}

// Returns the sensors' lights to their resting colours and then stops the relay. A failed step
// before that last one returns false and can be tried again from the start.
bool AdministracionHuellasAnterior::Cerrar() {
  const LineaDeModulo::Operacion operacion(linea_);
  if (EquipoElegido == 0) return true;
  // The clock is let go of only on a line of its own: the window stays.
  if (!LineaLibreParaModulo()) return false;
  PunteroOcupado puntero(vista_);
  auto sinConexion = [this] {
    Mensaje(TextoSinLinea(e_, ultimoPaso_));
    return false;
  };
  if (!Paso(kReleSensor1Cierre)) return sinConexion();
  EsperarSegundos(e_, 0.25);
  if (SensoresDelEquipo != 0)
    LedsReposo(Led::LI, ModoLed::Fixed, ColorLed::Green, Led::LD, ModoLed::Blink, ColorLed::Red);
  // Bit 1 marks sensor 2. The relay visits it for its lights and returns to sensor 1 before it is
  // stopped.
  if ((SensoresDelEquipo & 1) != 0) {
    if (!Paso(kReleSensor2Cierre)) return sinConexion();
    EsperarSegundos(e_, 0.25);
    LedsReposo(Led::LI, ModoLed::Fixed, ColorLed::Green, Led::LD, ModoLed::Blink, ColorLed::Red);
    if (!Paso(kReleSensor1Cierre)) return sinConexion();
  }
  // Each round makes the full kIntentosPaso attempts before asking. The loop ends when the clock
  // stops relaying or the answer is not Yes, and both ways the window may close.
  while (!Paso(kSinRele) && Preguntar(e_.textos[2044] + "\r\n" + e_.textos[2045], e_.textos[434])) {
  }
  return true;
}

void AdministracionHuellasAnterior::MantenerVivo() {
  if (EquipoElegido == 0 || modos_.ModoDirecto) return;
  // A session, or an exchange waiting on the line: the keep-alive waits its turn.
  if (!LineaLibre(e_, EquipoElegido)) return;
  // UltimoEnvioMs is shared with Paso, so recent traffic counts as a sign of life and no extra
  // packet is sent.
  if (e_.entorno.tiempo.Milisegundos() - modulo_.UltimoEnvioMs < kIntervaloMantenerMs) return;
  MantenerRele(e_, equipo_, cancelar_);
  // Set whatever the keep-alive's outcome, so a failed one waits a whole interval instead of being
  // repeated at each call.
  modulo_.UltimoEnvioMs = e_.entorno.tiempo.Milisegundos();
}

// ------------------------------------------------------------ sensor lists

std::string AdministracionHuellasAnterior::NombreLista() const {
  // Without a clock there is no serial number to look up. The empty name makes
  // GuardarListaDeSensor return false without a message.
  if (EquipoElegido == 0) return {};
  return NombreListaSensor(SensorActivo, e_.config.ConfiguracionArchivo[EquipoElegido][campo::NumeroSerie]);
}

void AdministracionHuellasAnterior::ContarSensor() {
  Label6 = std::to_string(sensor.Personas()) + " huellas registradas en el equipo";
}

// Rebuilds the grid from disk, without asking the module. A listed person whose file gives no row
// is left out, so the count shown can be lower than the list's.
void AdministracionHuellasAnterior::CargarListaDeSensor() {
  sensor.Limpiar();
  for (const std::string& nombre : LeerListaSensor(e_.entorno.carpeta, NombreLista()))
    if (auto fila = FilaDeArchivoPersona(e_.entorno.carpeta, nombre)) sensor.Agregar(std::move(*fila));
  ContarSensor();
}

bool AdministracionHuellasAnterior::GuardarListaDeSensor() {
  const std::string nombre = NombreLista();
  if (nombre.empty()) return false;
  if (GuardarListaSensor(e_.entorno.carpeta, nombre, sensor.Ids())) return true;
  Mensaje("No se pudo escribir " + nombre, e_.textos[434], Icono::Error);
  return false;
}

// ------------------------------------------------------------ configuration and captions

std::optional<ConfiguracionLeida> AdministracionHuellasAnterior::GetModCfg() {
  const LineaDeModulo::Operacion operacion(linea_);
  if (!LineaLibreParaModulo()) return std::nullopt;
  const ResultadoModulo r = modulo_.Enviar(PedidoLeerConfiguracion());
  if (!r) {
    // A failed read forgets the block held before, so SendModCfg cannot build a change on it. A
    // refusal for a busy line, just above, leaves it in place.
    configuracion_.reset();
    return std::nullopt;
  }
  // The data of the response (without its header and check word).
  configuracion_ = r.fin == FinEnvio::Simulado ? r.bytes.substr(kLargoCabecera, r.bytes.size() - kLargoCabecera - 2)
                                               : PacketAnalisis(r.bytes).paquete.Datos;
  const auto valores = LeerConfiguracion(*configuracion_);
  // A block too short to give all its values is dropped as well, for the same reason.
  if (!valores) {
    Mensaje("El bloque de configuraci\xF3n del m\xF3" "dulo es incompleto", e_.textos[434], Icono::Error);
    configuracion_.reset();
  }
  return valores;
}

bool AdministracionHuellasAnterior::SendModCfg(const std::array<std::string, kValoresConfiguracion>& textos) {
  const LineaDeModulo::Operacion operacion(linea_);
  if (!LineaLibreParaModulo()) return false;
  // The typed values are applied over a block read from the module, so one is fetched now if none
  // is held.
  if (!configuracion_ && !GetModCfg()) return false;
  const CambioConfiguracion cambio = CambiarConfiguracion(*configuracion_, textos);
  // Checked before the file or the module is touched: one invalid value stops the whole change and
  // names its field.
  if (cambio.invalido) {
    Mensaje(std::string("Valor inv\xE1lido: ") + CamposConfiguracion()[static_cast<std::size_t>(*cambio.invalido)].etiqueta,
            e_.textos[434], Icono::Exclamacion);
    return false;
  }
  // The file comes before the module: if it cannot be written, nothing is sent.
  if (!GuardarConfiguracionModulo(e_.entorno.carpeta, *configuracion_, cambio.datos)) {
    Mensaje(std::string("No se pudo escribir ") + std::string(kArchivoConfiguracionModulo), e_.textos[434],
            Icono::Error);
    return false;
  }
  // A block the module may have taken is read back: the module holds it,
  // its password apart.
  const std::optional<bool> hecho =
      CambiarEnModulo(PedidoEscribirConfiguracion(cambio.datos), [this, &cambio]() -> std::optional<bool> {
        const ResultadoModulo r = modulo_.Enviar(PedidoLeerConfiguracion());
        if (r) return SinClave(PacketAnalisis(r.bytes).paquete.Datos) == cambio.datos;
        // Replaces the lost write with the read's own failure, which CambioHecho then gives in
        // brackets as the reason why the outcome is unknown.
        ultimoEnvio_ = r;
        return std::nullopt;
      });
  return CambioHecho(hecho, "tom\xF3 la configuraci\xF3n");
}

void AdministracionHuellasAnterior::CambiarTitulo(int i, std::string texto) { titulos_.Fijar(i, std::move(texto)); }

}  // namespace vw::huella::anterior
