#include "fingerprint/administration.h"

#include <algorithm>

#include "config/clock_model.h"
#include "config/clock_options.h"
#include "config/clock_record.h"
#include "config/configured_clock.h"
#include "fingerprint/commands.h"
#include "fingerprint/fingerprint_texts.h"
#include "fingerprint/names_file.h"
#include "fingerprint/pass_through.h"
#include "link/line_control.h"
#include "link/link_support.h"
#include "link/parameters.h"
#include "link/window_message.h"
#include "platform/runtime.h"

namespace vw::huella {

namespace {

const char* kTituloEnrolamiento = "Resultado del enrolamiento";
const char* kModuloNoResponde = "El modulo de huella no responde";

std::string Lista(const std::vector<int64_t>& ids) {
  std::string t;
  for (int64_t id : ids) t += (t.empty() ? "" : ", ") + std::to_string(id);
  return t;
}

}  // namespace

class AdministracionHuellas::AvisoModulo {
 public:
  explicit AvisoModulo(AdministracionHuellas& a)
      : a_(a), externa_(a.operaciones_++ == 0), antes_(a.modulo_.Fallos()), linea_(a.linea_) {
    if (externa_) a_.faltaDicha_ = false;
  }
  ~AvisoModulo() {
    --a_.operaciones_;
    if (externa_ && a_.modulo_.Fallos() > antes_ && !a_.faltaDicha_)
      a_.Mensaje(a_.TextoSinModulo(), a_.e_.textos[434], 2);
  }
  AvisoModulo(const AvisoModulo&) = delete;
  AvisoModulo& operator=(const AvisoModulo&) = delete;

 private:
  AdministracionHuellas& a_;
  bool externa_;
  int antes_;
  // The line is made the clock's again at most once in the operation.
  LineaDeModulo::Operacion linea_;
};

std::string AdministracionHuellas::TextoSinModulo() const {
  // The module was never asked: the line could not be made its clock's.
  if (const auto& sinLinea = linea_.Fallo()) return TextoSinLinea(e_, *sinLinea);
  const ResultadoEnlace& f = modulo_.UltimoFallo();
  switch (f.motivo) {
    case MotivoFallo::LineaCerrada:
    case MotivoFallo::ErrorLinea:
    case MotivoFallo::NoConecta:
    case MotivoFallo::MonitorComm:
      // The line itself failed: its own words say more.
      if (std::string t = TextoFalloEnlace(e_, f); !t.empty()) return t;
      break;
    default:
      break;
  }
  return kModuloNoResponde;
}

VeredictoVerificacion TextoVeredicto(uint8_t b) {
  switch (b) {
    case bandera::Exito:
      return {"HUELLA CORRECTA", kVerde};
    case bandera::SigueOtra:
      return {"SAQUE EL DEDO", kCian};
    case bandera::FallaEscaneo:
      return {"FALL SCAN", kAmarillo};
    case bandera::NoExiste:
      return {"HUELLA INEXISTENTE", kAmarillo};
    case bandera::NoCoincide:
      return {"HUELLA INCORRECTA", kRojo};
    case bandera::Reintente:
      return {"REINTENTE", kAmarillo};
    case bandera::TiempoAgotado:
      return {"TIMEOUT", kAmarillo};
    default:
      return {"DESCONOCIDO", kGris};
  }
}

AdministracionHuellas::AdministracionHuellas(Enlace& e, VistaHuellas& vista, const Cancelacion& cancelar)
    : e_(e),
      vista_(vista),
      cancelar_(cancelar),
      modulo_(e, cancelar),
      archivos_(e.entorno.carpeta),
      linea_(e, cancelar) {
  archivos_.CrearCarpetas();
  // Every packet goes on the chosen clock's line, relaying to the chosen
  // sensor, whatever a session or another window did with the line since.
  modulo_.Conversacion().antesDeEnviar = [this] {
    return linea_.Asegurar(equipo_, eleccion_.ModoDirecto, Relevo());
  };
}

void AdministracionHuellas::Mensaje(const std::string& texto, const std::string& titulo, int icono) {
  DecirEnVentana(e_.entorno.dialogos, e_,
                 {texto, titulo, Botones::Ok,
                  icono == 1 ? Icono::Exclamacion : icono == 2 ? Icono::Error : Icono::Informacion},
                 vista_.Ventana());
}

bool AdministracionHuellas::LineaLibreParaModulo() { return LineaParaComando(e_, eleccion_.EquipoSeleccionado); }

bool AdministracionHuellas::Intentos(const std::string& comando, int veces, double pausa) {
  if (!IntentosPaso(e_, equipo_, eleccion_.ModoDirecto, comando, veces, pausa, cancelar_, &ultimoPaso_))
    return false;
  linea_.Relevado();
  return true;
}

const char* AdministracionHuellas::Relevo() const {
  if (eleccion_.moduloEnLinea) return nullptr;
  return eleccion_.sensorElegido == 1 ? kReleSensor1 : eleccion_.sensorElegido == 2 ? kReleSensor2 : nullptr;
}

std::string AdministracionHuellas::TraerProtectedVarsDelEquipo(int indice) {
  return huella::TraerProtectedVarsDelEquipo(e_, indice, equipo_, cancelar_);
}

bool AdministracionHuellas::PreguntarReintento() {
  return e_.entorno.dialogos.MsgBox(e_.textos[2044] + "\r\n" + e_.textos[2045], Botones::YesNo, e_.textos[434],
                                    Icono::Pregunta) == Respuesta::Yes;
}

FinEleccion AdministracionHuellas::ElegirEquipo(int indice) {
  // Nothing changes, for the clock chosen before either, while a session or
  // another window's command holds the line.
  if (!LineaParaComando(e_, indice)) return FinEleccion::SinCambio;
  const AvisoModulo aviso(*this);
  ListaSensorLeida = false;
  vista_.Ocupado(true);
  struct Puntero {
    VistaHuellas& v;
    ~Puntero() { v.Ocupado(false); }
  } puntero{vista_};
  const auto& archivo = e_.config.ConfiguracionArchivo;
  // Leave the clock chosen before: it stops relaying and its line closes.
  if (eleccion_.EquipoSeleccionado != 0 &&
      TipoEquipo(archivo[eleccion_.EquipoSeleccionado][campo::FormatoRegistro]) == "0") {
    if (!Intentos(kSinRele, 5, 0.1)) {
      Mensaje(TextoSinLinea(e_, ultimoPaso_));
      return FinEleccion::SinCambio;
    }
    CerrarLinea(e_, eleccion_.EquipoSeleccionado);
    EsperarSegundos(e_, 0.25);
  }
  eleccion_.EquipoSeleccionado = indice;
  eleccion_.sensorElegido = 0;
  eleccion_.moduloEnLinea = false;
  // Which sensors answer is the chosen clock's.
  eleccion_.Sensor1Responde = false;
  eleccion_.Sensor2Responde = false;
  e_.config.RelojActual = indice;
  modulo_.Equipo(indice);
  TraerProtectedVarsDelEquipo(indice);
  const Modelo modelo = equipo_.modelo;
  const RelojConfigurado reloj = LeerReloj(archivo[indice]);
  if (Rasgos(modelo).huella == HuellaModelo::EnLinea) {
    // The module is on the clock's own line.
    AbrirLinea(e_, indice, cancelar_);
    EsperarSegundos(e_, 0.25);
    modulo_.LeerDireccionSensor();
    modulo_.TraerParametrosSensor(TablaParametrosSensor);
    eleccion_.moduloEnLinea = true;
    eleccion_.sensorElegido = 1;
    eleccion_.Sensor1Responde = true;
    LeerUsuariosDelSensor();
    return FinEleccion::Elegido;
  }
  if (reloj.Opcion(OpcionModuloAnterior)) return FinEleccion::GeneracionAnterior;
  if (Trim(archivo[indice][campo::Telefono]).empty()) AbrirLinea(e_, indice, cancelar_);
  EsperarSegundos(e_, 0.25);
  if (reloj.Opcion(OpcionEnrolador)) {
    eleccion_.ModoDirecto = true;
    eleccion_.SensoresEquipo = 256;
    if (ElegirSensor(1)) eleccion_.Sensor1Responde = true;
  } else {
    e_.config.RelojActual = indice;
    const std::string bits = TraerProtectedVarsDelEquipo(indice);
    const int sensores = SensoresDeBits(bits);
    if (sensores <= 0) {
      eleccion_.EquipoSeleccionado = 0;
      listaModulo = {};
      Mensaje(e_.textos[sensores == 0 ? 2043 : 2029]);
      return sensores == 0 ? FinEleccion::SinLector : FinEleccion::SinConexion;
    }
    eleccion_.SensoresEquipo = sensores;
    if ((sensores & 256) != 0 && ElegirSensor(1)) eleccion_.Sensor1Responde = true;
    if ((sensores & 1) != 0 && ElegirSensor(2)) eleccion_.Sensor2Responde = true;
    // Sensor 2 was tried last: when its module did not answer, the clock
    // relays to sensor 1 again, whose module did.
    if ((sensores & 1) != 0 && eleccion_.Sensor1Responde && !eleccion_.Sensor2Responde) ElegirSensor(1);
  }
  if (eleccion_.Sensor1Responde || eleccion_.Sensor2Responde) return FinEleccion::Elegido;
  SoltarEquipo();
  return FinEleccion::SinConexion;
}

void AdministracionHuellas::SoltarEquipo() {
  // The clock would go on relaying to a module that does not answer, and
  // the window would go on talking to it.
  Intentos(kSinRele, 5, 0.1);
  eleccion_.EquipoSeleccionado = 0;
  eleccion_.sensorElegido = 0;
  listaModulo = {};
  ListaSensorLeida = false;
}

bool AdministracionHuellas::ElegirSensor(int sensor) {
  if (eleccion_.EquipoSeleccionado == 0 || !LineaLibreParaModulo()) return false;
  const AvisoModulo aviso(*this);
  const uint32_t anterior = modulo_.Terminal();
  modulo_.Terminal(static_cast<uint32_t>(sensor));
  vista_.Ocupado(true);
  if (!Intentos(sensor == 1 ? kReleSensor1 : kReleSensor2, 5)) {
    modulo_.Terminal(anterior);  // the window stays on the sensor it was on
    vista_.Ocupado(false);
    Mensaje(TextoSinLinea(e_, ultimoPaso_));
    return false;
  }
  eleccion_.sensorElegido = sensor;
  EsperarSegundos(e_, sensor == 1 ? 0.1 : 0.5);
  const bool parametros = modulo_.TraerParametrosSensor(TablaParametrosSensor);
  vista_.Ocupado(false);
  ListaSensorLeida = false;
  if (!parametros) {
    // A module that does not answer has no list; the other sensor's is not its.
    listaModulo = {};
    return false;
  }
  LeerUsuariosDelSensor();
  return true;
}

bool AdministracionHuellas::Cerrar() {
  const auto& archivo = e_.config.ConfiguracionArchivo;
  if (eleccion_.EquipoSeleccionado != 0 && !eleccion_.moduloEnLinea &&
      TipoEquipo(archivo[eleccion_.EquipoSeleccionado][campo::FormatoRegistro]) == "0") {
    // The clock is let go of only on a line of its own: the window stays.
    if (!LineaLibreParaModulo()) return false;
    vista_.Ocupado(true);
    if (!Intentos(kReleSensor1Cierre, 1)) Mensaje(TextoSinLinea(e_, ultimoPaso_));
    EsperarSegundos(e_, 0.25);
    if ((eleccion_.SensoresEquipo & 1) == 1) {
      if (!Intentos(kReleSensor2Cierre, 1)) {
        vista_.Ocupado(false);
        Mensaje(TextoSinLinea(e_, ultimoPaso_));
        return false;
      }
      EsperarSegundos(e_, 0.25);
      if (!Intentos(kReleSensor1Cierre, 5)) {
        vista_.Ocupado(false);
        Mensaje(TextoSinLinea(e_, ultimoPaso_));
        return false;
      }
    }
    while (!Intentos(kSinRele, 5) && PreguntarReintento()) {
    }
    vista_.Ocupado(false);
  }
  PararProceso = true;
  return true;
}

bool AdministracionHuellas::Desconectar() {
  if (eleccion_.EquipoSeleccionado == 0 || !LineaLibreParaModulo()) return false;
  const Respuesta r = e_.entorno.dialogos.MsgBox(
      "Esta operaci\xF3n solo desconectar\xE1 el sensor\r\nde huellas de la PC, para poder ser usado.\r\n\r\nDesea "
      "continuar ?",
      Botones::YesNo, e_.textos[434], Icono::Pregunta, 2);
  if (r != Respuesta::Yes) return false;
  vista_.Ocupado(true);
  while (!Intentos(kSinRele, 10)) {
    vista_.Ocupado(false);
    if (!PreguntarReintento()) return false;
    vista_.Ocupado(true);
  }
  vista_.Ocupado(false);
  eleccion_.EquipoSeleccionado = 0;
  eleccion_.sensorElegido = 0;
  return true;
}

void AdministracionHuellas::MantenerVivo() {
  if (eleccion_.EquipoSeleccionado == 0 || eleccion_.ModoDirecto) return;
  MantenerRele(e_, equipo_, cancelar_);
}

bool AdministracionHuellas::LeerUsuariosDelSensor() {
  if (eleccion_.EquipoSeleccionado == 0) return false;
  if (ListaSensorLeida) return true;
  if (!LineaLibreParaModulo()) return false;
  const AvisoModulo aviso(*this);
  vista_.Ocupado(true);
  const ListaModulo l = modulo_.LeerUsuariosDelSensor([this](int v) { vista_.Progreso(v, 0); });
  vista_.SinProgreso();
  vista_.Ocupado(false);
  listaModulo = l;
  if (l.ilegible) {
    // Not a module that does not answer: it answered what cannot be read.
    faltaDicha_ = true;
    Mensaje(e_.textos[texto_huella::ListaIlegible], e_.textos[434], 2);
  }
  if (!l.leida) return false;
  ListaSensorLeida = true;
  if (!l.completa)
    Mensaje("El m\xF3" "dulo tiene m\xE1s de " + std::to_string(kMaximoUsuariosLista) +
            " personas: la lista muestra las primeras.", "", 1);
  return true;
}

void AdministracionHuellas::Enrolar(const std::string& perId, std::string& nombrePantalla, int dedo) {
  if (eleccion_.EquipoSeleccionado == 0 || !LineaLibreParaModulo()) return;
  const AvisoModulo aviso(*this);
  RecargarDisco = true;
  RecargarSensor = true;
  ListaSensorLeida = false;
  vista_.Estado("Iniciando Proceso");
  const auto id = IdentificadorEnrolable(perId);
  if (!id || !PrepararEnrolamiento(*id, nombrePantalla)) {
    vista_.Estado("");
    return;
  }
  vista_.Estado("Enrolamiento en proceso");
  const ResultadoEscaneo s = EscanearHuellaNueva(*id);
  if (s.fin == FinEscaneo::SinRespuesta) {
    vista_.OcultarAviso();
    vista_.Estado("");
    // What the module did cannot be told from a line that brought its
    // replies again: that is said, not that it did not answer.
    if (s.repetidas > 0 && s.enlace.motivo == MotivoFallo::SinRespuesta) {
      faltaDicha_ = true;
      Mensaje(e_.textos[texto_huella::LineaRepitio], kTituloEnrolamiento, 1);
    }
    return;
  }
  if (s.fin == FinEscaneo::Hecho) {
    ConservarHuellaNueva(*id, s.calidad, nombrePantalla, dedo);
  } else {
    Mensaje(s.fin == FinEscaneo::Lleno ? "M\xE1ximo de huellas en el sensor" : "Enrolamiento defectuoso",
            kTituloEnrolamiento);
  }
  vista_.Estado("Fin de enrolamiento");
  modulo_.CerrarEnrolamiento();
  vista_.OcultarAviso();
}

std::optional<uint8_t> AdministracionHuellas::Verificar(const std::string& perId) {
  if (eleccion_.EquipoSeleccionado == 0 || !LineaLibreParaModulo()) return std::nullopt;
  const AvisoModulo aviso(*this);
  if (Trim(perId).empty()) {
    Mensaje("Identificador no ingresado", "Error de identificador", 1);
    return std::nullopt;
  }
  if (!modulo_.Preset(PresetVerificacion())) return std::nullopt;  // no module to ask
  // Below 0, past what the module's identifiers hold or no number: 0.
  const uint32_t id = EnteroLeido<uint32_t>(Val(perId)).value_or(0);
  const ResultadoEscaneo s = modulo_.Escanear(comando::Verificar, id, [this](AvisoEscaneo a) {
    if (a == AvisoEscaneo::PongaElDedo) vista_.Aviso("PONGA EL DEDO", kAmarillo);
    else if (a == AvisoEscaneo::SaqueElDedo) vista_.Aviso("SAQUE EL DEDO", kCian);
  });
  if (s.fin != FinEscaneo::Hecho) {
    vista_.OcultarAviso();
    return std::nullopt;
  }
  const VeredictoVerificacion v = TextoVeredicto(s.bandera);
  vista_.Aviso(v.texto, v.color);
  return s.bandera;
}

std::optional<uint8_t> AdministracionHuellas::VerificarTemplateDeDisco(std::string_view registro) {
  if (eleccion_.EquipoSeleccionado == 0 || registro.size() != kLargoRegistroTemplate || !RegistrosEnteros(registro) ||
      !LineaLibreParaModulo())
    return std::nullopt;
  const AvisoModulo aviso(*this);
  modulo_.Preset(PresetEnrolamiento());
  const auto temporal = modulo_.IdTemporalLibre();
  if (!temporal) {
    vista_.OcultarAviso();
    return std::nullopt;
  }
  std::optional<uint8_t> v;
  if (modulo_.EnrolarByTemplate(*temporal, registro)) v = Verificar(std::to_string(*temporal));
  modulo_.EliminarHuella(*temporal);
  RecargarDisco = false;
  return v;
}

void AdministracionHuellas::BorrarPersonas(const std::vector<uint32_t>& ids) {
  if (eleccion_.EquipoSeleccionado == 0 || !LineaLibreParaModulo()) return;
  const AvisoModulo aviso(*this);
  for (uint32_t id : ids) modulo_.EliminarHuella(id);
  ListaSensorLeida = false;
  LeerUsuariosDelSensor();
}

bool AdministracionHuellas::BorrarTodas() {
  if (eleccion_.EquipoSeleccionado == 0 || !LineaLibreParaModulo()) return false;
  const AvisoModulo aviso(*this);
  vista_.Ocupado(true);
  const bool ok = modulo_.BorrarTodas();
  vista_.Ocupado(false);
  listaModulo = {};
  return ok;
}

int AdministracionHuellas::GuardarEnDisco(std::vector<UsuarioModulo>& seleccion,
                                          const std::function<void(std::size_t)>& hecho) {
  if (eleccion_.EquipoSeleccionado == 0 || !LineaLibreParaModulo()) return 0;
  const AvisoModulo aviso(*this);
  PararProceso = false;
  vista_.Ocupado(true);
  archivos_.CrearCarpetas();
  const std::vector<NombrePersona> nombres = LeerArchivoDeNombres(e_.entorno.carpeta);
  int guardadas = 0;
  std::vector<UsuarioModulo> pendientes;
  std::vector<std::string> noGuardadas;  // why a person's file was left as it was, one line each
  // What became of the person's file: left as it was, or never written.
  const auto archivo = [this](uint32_t id) {
    return archivos_.Existe(id) ? "el archivo " + NombreArchivoHuella(id) + " no se modific\xF3." : "no se guard\xF3.";
  };
  for (std::size_t i = 0; i < seleccion.size(); ++i) {
    if (PararProceso) {
      pendientes.insert(pendientes.end(), seleccion.begin() + static_cast<std::ptrdiff_t>(i), seleccion.end());
      break;
    }
    vista_.Progreso(static_cast<int>(i + 1), static_cast<int>(seleccion.size()));
    const UsuarioModulo& u = seleccion[i];
    if (u.templates > kMaximoTemplatesPersona) {
      Mensaje("La persona " + std::to_string(u.id) + " tiene " + std::to_string(u.templates) +
                  " huellas en el sensor: un archivo guarda hasta " + std::to_string(kMaximoTemplatesPersona) +
                  ". No se guard\xF3.",
              "", 1);
      pendientes.push_back(u);
      continue;
    }
    IdeEnMemoria p;
    std::string nombre;
    for (const NombrePersona& n : nombres)
      if (n.ide == u.id) nombre = n.nombre;
    p.Ide = u.id;
    p.Nombre = NombreDeArchivo(nombre);
    p.LargoRegistro = "385";
    // The list said how many the module holds: a read that gives as many
    // is taken; one the line may have garbled that gives another count is
    // read again.
    const LecturaTemplates t = modulo_.LeerTemplatesComprobados(
        u.id, [&u](std::string_view l) { return CantidadDeRegistros(l) == u.templates; }, &PararProceso);
    if (PararProceso) {
      pendientes.push_back(u);
      continue;
    }
    if (t.fin == FinLectura::Incierta) {
      noGuardadas.push_back("Lo que el sensor entreg\xF3 de la persona " + std::to_string(u.id) +
                            " no coincidi\xF3 entre lecturas: " + archivo(u.id));
      pendientes.push_back(u);
      continue;
    }
    if (!t) {
      // The module stopped answering: the persons left would fare no
      // better, and each would cost the whole wait again.
      faltaDicha_ = true;
      noGuardadas.push_back(TextoSinModulo() + ": no se obtuvieron las huellas de la persona " +
                            std::to_string(u.id) + "; " + archivo(u.id));
      pendientes.insert(pendientes.end(), seleccion.begin() + static_cast<std::ptrdiff_t>(i), seleccion.end());
      if (i + 1 < seleccion.size()) {
        std::vector<int64_t> resto;
        for (std::size_t k = i + 1; k < seleccion.size(); ++k) resto.push_back(seleccion[k].id);
        noGuardadas.push_back("No se pidieron las personas " + Lista(resto) + ": sus archivos quedan como estaban.");
      }
      break;
    }
    const int n = CantidadDeRegistros(t.templates);
    if (n != u.templates) {
      // The file would lose what the module did not give, or hold what the
      // list did not show: it stays as it was.
      noGuardadas.push_back(
          (n < u.templates ? "El sensor entreg\xF3 " + std::to_string(n) + " de las " + std::to_string(u.templates) +
                                 " huellas de la persona " + std::to_string(u.id)
                           : "El sensor entreg\xF3 " + std::to_string(n) + " huellas de la persona " +
                                 std::to_string(u.id) + " y la lista mostraba " + std::to_string(u.templates)) +
          ": " + archivo(u.id));
      pendientes.push_back(u);
      continue;
    }
    p.Templates = t.templates;
    p.Cantidad = Right("00" + std::to_string(n), 2);
    p.Calidades = std::string(static_cast<std::size_t>(2 * n), '0');
    p.Dedos = std::string("0123456789").substr(0, static_cast<std::size_t>(n));
    if (const ResultadoHuellas g = archivos_.GuardarIdeEnDisco(u.id, p); !g) {
      Mensaje(g.mensaje, "", 2);
      pendientes.push_back(u);
      continue;
    }
    ++guardadas;
    if (hecho) hecho(i);
  }
  seleccion = std::move(pendientes);
  vista_.SinProgreso();
  vista_.Ocupado(false);
  if (!noGuardadas.empty()) {
    std::string texto;
    for (const std::string& c : noGuardadas) texto += (texto.empty() ? "" : "\r\n") + c;
    Mensaje(texto, "", 1);
  }
  PararProceso = false;
  RecargarDisco = true;
  return guardadas;
}

AdministracionHuellas::Reemplazo AdministracionHuellas::ReemplazarEnModulo(uint32_t id, std::string_view templates,
                                                                        int enteros, const bool* parar,
                                                                        const std::function<void()>& porTemplate) {
  Reemplazo r;
  r.borrado = modulo_.BorrarUsuario(id);
  // What the module still may hold of the person is never added to.
  if (!r.Borrado()) return r;
  r.subida = modulo_.EnrolarIde(id, templates, parar, porTemplate);
  // The module holds something else than each record once: cleared, the
  // person goes once more.
  if (r.subida.fin == FinSubida::Discordante && modulo_.BorrarUsuario(id) == FinBorrado::Confirmado)
    r.subida = modulo_.EnrolarIde(id, templates, parar, porTemplate);
  const bool silencio = r.subida.fin == FinSubida::SinRespuesta;
  const bool discordante = r.subida.fin == FinSubida::Discordante;
  // What the module holds of the person could not be made sure: it is
  // neither committed nor taken out on the strength of reads that did not
  // agree.
  const bool incierta = r.subida.fin == FinSubida::Incierta;
  if (r.subida.fin == FinSubida::Completa || (!silencio && !discordante && !incierta && !r.subida.dudosa &&
                                              r.subida.guardados > 0 && r.subida.guardados >= enteros)) {
    r.fijado = modulo_.FijarEnrolamiento();
  } else if ((r.subida.guardados > 0 || discordante || r.subida.dudosa) && !silencio && !incierta) {
    // Never committed, the records stored (and whatever else the module
    // holds of the person) are taken out again: the module holds the
    // person whole or not at all.
    r.retirado = modulo_.EliminarHuella(id);
  }
  return r;
}

namespace {

// What a send of disk persons came to, for its end message.
struct Envio {
  int enviadas = 0;
  FinSubida corte = FinSubida::Completa;  // why the sending stopped short of the end
  std::vector<int64_t> cortadas;          // the persons from there on
  bool parada = false;                    // "Parar"
  std::vector<int64_t> detenidas;         // the persons "Parar" left unsent
  std::vector<int64_t> rechazadas;
  std::vector<int64_t> discordantes;      // the module would not hold each of their templates once
  std::vector<int64_t> sinBorrar;         // their delete not confirmed: nothing sent
  std::vector<int64_t> sinHuellas;        // the module no longer holds them
  std::vector<int64_t> sinConfirmar;      // what was sent of them may be in the module, uncommitted
  std::vector<int64_t> inciertas;         // of those, persons whose reads back did not agree
  // Persons of `sinConfirmar` whose templates a later person's commit made
  // permanent, whatever the module held of them then.
  std::vector<int64_t> fijadasDespues;
  // Persons counted as added only through a later person's commit: their
  // templates had all gone, their own commit was not confirmed.
  std::vector<int64_t> enterasDespues;
  // Persons in whose sending the module left a request unanswered, where
  // the sending was not cut short there.
  std::vector<int64_t> sinRespuesta;
  std::vector<std::string> ilegibles;     // files that cannot be read whole
  std::vector<int64_t> faltantes;         // files no longer on disk

  bool Entero() const {
    return corte == FinSubida::Completa && !parada && rechazadas.empty() && discordantes.empty() &&
           sinBorrar.empty() && sinHuellas.empty() && sinConfirmar.empty() && fijadasDespues.empty() &&
           enterasDespues.empty() && sinRespuesta.empty() && ilegibles.empty() && faltantes.empty();
  }
};

std::string TextoEnvio(const TablaTextos& t, const Envio& v, const std::string& sinModulo) {
  std::string texto = "Se agregaron " + std::to_string(v.enviadas) + " personas con sus huellas";
  if (v.parada)
    texto += "\r\n" + t[texto_huella::EnvioDetenido] +
             (v.detenidas.empty() ? std::string() : t[texto_huella::NoSeEnviaron] + Lista(v.detenidas)) + ".";
  if (v.corte == FinSubida::Lleno)
    texto += "\r\nEl sensor est\xE1 lleno: no se agregaron las personas " + Lista(v.cortadas) + ".";
  if (v.corte == FinSubida::SinRespuesta)
    texto += "\r\n" + sinModulo + ": no se agregaron las personas " + Lista(v.cortadas) + ".";
  // The module not answering where the sending went on: said here, once,
  // and what it left of each person below.
  if (!v.sinRespuesta.empty())
    texto += "\r\n" + sinModulo + t[texto_huella::SinRespuestaEnEnvio] + Lista(v.sinRespuesta) + ".";
  if (!v.rechazadas.empty())
    texto += "\r\nEl sensor rechaz\xF3 las huellas de las personas " + Lista(v.rechazadas) + ".";
  if (!v.discordantes.empty())
    texto += "\r\nNo se logr\xF3 que el sensor guardara una sola vez cada huella de las personas " +
             Lista(v.discordantes) + ".";
  if (!v.sinBorrar.empty())
    texto += "\r\nEl sensor no confirm\xF3 el borrado de las personas " + Lista(v.sinBorrar) +
             ": no se les enviaron sus huellas.";
  if (!v.sinHuellas.empty())
    texto += "\r\nEl sensor qued\xF3 sin las huellas de las personas " + Lista(v.sinHuellas) + ".";
  if (!v.enterasDespues.empty())
    texto += "\r\n" + t[texto_huella::EnterasDespues] + Lista(v.enterasDespues) + ".";
  if (!v.fijadasDespues.empty()) texto += "\r\n" + t[texto_huella::FijadasDespues] + Lista(v.fijadasDespues) + ".";
  for (int64_t id : v.sinConfirmar) {
    texto += "\r\nLo enviado de la persona " + std::to_string(id) + " qued\xF3 en el sensor sin confirmar";
    const bool incierta = std::find(v.inciertas.begin(), v.inciertas.end(), id) != v.inciertas.end();
    texto += incierta ? ": lo que el sensor tiene de ella no se pudo leer con certeza." : ".";
  }
  if (!v.ilegibles.empty()) {
    texto += "\r\nNo se enviaron los archivos ilegibles ";
    for (std::size_t i = 0; i < v.ilegibles.size(); ++i) texto += (i > 0 ? ", " : "") + v.ilegibles[i];
    texto += ".";
  }
  if (!v.faltantes.empty())
    texto += "\r\nNo se enviaron las personas " + Lista(v.faltantes) + ": su archivo ya no est\xE1 en el disco.";
  return texto;
}

}  // namespace

int AdministracionHuellas::EnviarAlSensor(std::vector<int64_t>& ids, const std::function<void(std::size_t)>& hecho) {
  if (eleccion_.EquipoSeleccionado == 0 || !LineaLibreParaModulo()) return 0;
  if (ids.empty()) {
    Mensaje(e_.textos[texto_huella::NadaSeleccionado], "VornWin", 1);
    return 0;
  }
  const AvisoModulo aviso(*this);
  PararProceso = false;
  vista_.Ocupado(true);
  int total = 0;
  for (int64_t id : ids) {
    IdeEnMemoria p;
    if (archivos_.CargarIdeEnMemoria(id, p) == LecturaHuella::Leida) total += p.CantidadTemplates();
  }
  int progreso = 1;
  vista_.Progreso(progreso, total + 1);
  Envio v;
  std::vector<int64_t> pendientes;
  const auto resto = [&](std::size_t desde) {
    pendientes.insert(pendientes.end(), ids.begin() + static_cast<std::ptrdiff_t>(desde), ids.end());
  };
  const auto cortar = [&](std::size_t i, FinSubida fin) {
    resto(i + 1);
    v.corte = fin;
    v.cortadas.assign(ids.begin() + static_cast<std::ptrdiff_t>(i), ids.end());
  };
  const auto detener = [&](std::size_t desde) {
    v.parada = true;
    v.detenidas.assign(ids.begin() + static_cast<std::ptrdiff_t>(desde), ids.end());
  };
  // The persons of this send whose upload went whole but whose commit went
  // unanswered, by their place in `ids`: a later commit makes them
  // permanent.
  std::vector<std::size_t> sinFijar;
  const auto fijadoDespues = [&] {
    // Whole and now committed: added. What else the module held uncommitted
    // of a person is permanent now too, and said as such.
    for (std::size_t k : sinFijar) {
      ++v.enviadas;
      v.enterasDespues.push_back(ids[k]);
      std::erase(pendientes, ids[k]);
      std::erase(v.sinConfirmar, ids[k]);
      if (hecho) hecho(k);
    }
    sinFijar.clear();
    for (int64_t id : v.sinConfirmar) v.fijadasDespues.push_back(id);
    v.sinConfirmar.clear();
    v.inciertas.clear();
  };
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (PararProceso) {
      detener(i);
      resto(i);
      break;
    }
    const uint32_t id = static_cast<uint32_t>(ids[i]);
    // The send's own copy of the person: the window may show another
    // person meanwhile, and that must not change what goes to the module.
    IdeEnMemoria p;
    const LecturaHuella lectura = archivos_.CargarIdeEnMemoria(id, p);
    if (lectura != LecturaHuella::Leida) {
      // Only what was read whole replaces what the module holds: the
      // person is neither deleted there nor sent nor counted.
      if (lectura == LecturaHuella::Ilegible) v.ilegibles.push_back(NombreArchivoHuella(id));
      else v.faltantes.push_back(ids[i]);
      pendientes.push_back(ids[i]);
      continue;
    }
    const int fallos = modulo_.Fallos();
    const Reemplazo r = ReemplazarEnModulo(id, p.Templates, p.CantidadTemplates(), &PararProceso,
                                           [&] { vista_.Progreso(++progreso, total + 1); });
    const bool sinRespuesta = modulo_.Fallos() > fallos;
    // A commit the module confirmed makes permanent whatever it held
    // uncommitted, the earlier persons' too.
    if (r.fijado) fijadoDespues();
    // Said once in the end message, unless the sending is cut here for it.
    const bool cortada = r.borrado == FinBorrado::SinRespuesta || r.subida.fin == FinSubida::SinRespuesta;
    if (sinRespuesta && !cortada) v.sinRespuesta.push_back(ids[i]);
    if (r.Entero()) {
      ++v.enviadas;
      if (hecho) hecho(i);
      continue;
    }
    pendientes.push_back(ids[i]);
    if (!r.Borrado()) {
      // Whatever the module holds of the person stays as it was: nothing
      // was sent onto it. A module that did not answer is not asked more;
      // one the line never reached was not asked at all.
      if (!linea_.Fallo()) v.sinBorrar.push_back(ids[i]);
      if (r.borrado == FinBorrado::SinRespuesta) {
        cortar(i, FinSubida::SinRespuesta);
        break;
      }
      continue;
    }
    // Either the module no longer holds the person, or it may keep what
    // was sent uncommitted (the commit unanswered, or what was half sent
    // not taken out again).
    if (r.SinHuellas()) v.sinHuellas.push_back(ids[i]);
    else v.sinConfirmar.push_back(ids[i]);
    if (r.subida.fin == FinSubida::Completa) {
      // Only the commit went unanswered.
      sinFijar.push_back(i);
      continue;
    }
    if (r.subida.fin == FinSubida::Parada) {
      detener(i);
      resto(i + 1);
      break;
    }
    if (r.subida.fin == FinSubida::Rechazada) {
      v.rechazadas.push_back(ids[i]);
      continue;
    }
    if (r.subida.fin == FinSubida::Discordante) {
      v.discordantes.push_back(ids[i]);
      continue;
    }
    if (r.subida.fin == FinSubida::Incierta) {
      // The line garbled the reads, not the module's answers: the persons
      // left are sent.
      v.inciertas.push_back(ids[i]);
      continue;
    }
    // Full or silent: the persons left would fare no better.
    cortar(i, r.subida.fin);
    break;
  }
  ids = std::move(pendientes);
  RecargarSensor = true;
  ListaSensorLeida = false;
  vista_.SinProgreso();
  vista_.Ocupado(false);
  // Said in the end message.
  if (v.corte == FinSubida::SinRespuesta || !v.sinRespuesta.empty()) faltaDicha_ = true;
  Mensaje(TextoEnvio(e_.textos, v, TextoSinModulo()), "VornWin", v.Entero() ? 0 : 1);
  PararProceso = false;
  return v.enviadas;
}

bool AdministracionHuellas::TraerParametros() {
  if (eleccion_.EquipoSeleccionado == 0 || !LineaLibreParaModulo()) return false;
  const AvisoModulo aviso(*this);
  return modulo_.TraerParametrosSensor(TablaParametrosSensor);
}

bool AdministracionHuellas::EnviarParametros() {
  if (eleccion_.EquipoSeleccionado == 0 || !LineaLibreParaModulo()) return false;
  const AvisoModulo aviso(*this);
  return modulo_.EnviarParametros(TablaParametrosSensor);
}

}  // namespace vw::huella
