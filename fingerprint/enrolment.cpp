// The steps of an enrolment in the fingerprint administration: the id
// typed, the person's file against the module, the scan, and the new
// template kept, first in the module with the person's other templates,
// then in the person's file.
#include "fingerprint/administration.h"
#include "fingerprint/commands.h"
#include "fingerprint/module_line.h"
#include "fingerprint/pass_through.h"
#include "platform/runtime.h"

namespace vw::huella {

namespace {

const char* kTitulo = "Resultado del enrolamiento";

}  // namespace

std::optional<uint32_t> AdministracionHuellas::IdentificadorEnrolable(const std::string& perId) {
  if (Trim(perId).empty()) {
    Mensaje("Identificador no ingresado", "Error de identificador", 1);
    return std::nullopt;
  }
  const auto leido = EnteroLeido<uint32_t>(Val(perId), 1, static_cast<uint32_t>(kMaximoIdentificador));
  if (!leido) Mensaje("El identificador va de 1 a 2000000000", "Error de identificador", 1);
  return leido;
}

bool AdministracionHuellas::PrepararEnrolamiento(uint32_t id, std::string& nombrePantalla) {
  // The file is the person's master copy, and the new template goes into
  // it: a file that cannot be read whole is not built upon. The enrolment
  // reads its own copy: the window may show another person meanwhile.
  IdeEnMemoria persona;
  const LecturaHuella lectura = archivos_.CargarIdeEnMemoria(id, persona);
  if (lectura == LecturaHuella::Ilegible) {
    Mensaje(TextoHuellaIlegible(id) + ": no se le agrega una huella.\r\nGu\xE1rdelo de nuevo desde el sensor o "
                                      "b\xF3rrelo del disco.",
            kTitulo, 1);
    return false;
  }
  // The module should hold what the file holds.
  const std::string copia = persona.Templates;
  const LecturaTemplates enModulo =
      modulo_.LeerTemplatesComprobados(id, [&copia](std::string_view t) { return t == copia; });
  if (enModulo.fin == FinLectura::SinRespuesta || enModulo.fin == FinLectura::Parada) return false;
  if ((!enModulo || copia != enModulo.templates) &&
      e_.entorno.dialogos.MsgBox("No coincide el disco con el sensor", Botones::OkCancel, "Probable sensor incorrecto",
                                 Icono::Exclamacion, 2) != Respuesta::Ok)
    return false;
  if (lectura == LecturaHuella::Leida && persona.CantidadTemplates() >= kMaximoTemplatesPersona) {
    if (e_.entorno.dialogos.MsgBox("Excedi\xF3 el l\xEDmite de huellas para esta persona.\r\nDesea borrarlas ?",
                                   Botones::YesNo, "L\xEDmite excedido", Icono::Exclamacion, 2) == Respuesta::Yes)
      modulo_.EliminarHuella(id);
    return false;
  }
  const std::string nombre = NombreDeArchivo(nombrePantalla);
  if (nombre != persona.Nombre && !persona.Nombre.empty() && persona.Nombre != std::string(kLargoNombre, ' ')) {
    if (Trim(nombrePantalla).empty()) {
      nombrePantalla = RTrim(persona.Nombre);
    } else if (e_.entorno.dialogos.MsgBox("No coinciden los nombres\r\nDesea continuar ?", Botones::YesNo,
                                          "Sensor Incorrecto", Icono::Exclamacion, 2) != Respuesta::Yes) {
      return false;
    }
  }
  return true;
}

ResultadoEscaneo AdministracionHuellas::EscanearHuellaNueva(uint32_t id) {
  vista_.Ocupado(true);
  ResultadoEscaneo s;  // no answer, until the presets are written
  if (modulo_.Preset(PresetEnrolamiento()))
    s = modulo_.Escanear(comando::EnrolarPorEscaneo, id, [this](AvisoEscaneo a) {
      if (a == AvisoEscaneo::PongaElDedo) vista_.Aviso("PONGA EL DEDO", kAmarillo);
      else if (a == AvisoEscaneo::SaqueElDedo) vista_.Aviso("SAQUE EL DEDO", kCian);
      else vista_.OcultarAviso();
    });
  vista_.Ocupado(false);
  return s;
}

void AdministracionHuellas::ConservarHuellaNueva(uint32_t id, int calidad, const std::string& nombrePantalla,
                                                 int dedo) {
  // The module holds the template scanned until it is kept or discarded:
  // the line stays this window's while the operator decides, so that a
  // session asked for meanwhile does not take it before the template is
  // saved. The clock's keep-alive goes on, a minute apart.
  int64_t mantenido = e_.entorno.tiempo.Milisegundos();
  const std::optional<Respuesta> r = PreguntarConLinea(
      e_, {vw::Mensaje{"Calidad de enrolamiento = " + Str(static_cast<int64_t>(calidad)), kTitulo,
                       Botones::OkCancel, Icono::Informacion, calidad > 80 ? 1 : 2},
           vista_.Ventana(), "el enrolamiento del Administrador de huellas dactilares",
           "La huella nueva no se guard\xF3", kTitulo, [this, &mantenido] {
             if (e_.entorno.tiempo.Milisegundos() - mantenido < kIntervaloMantenerReleMs) return;
             MantenerVivo();
             mantenido = e_.entorno.tiempo.Milisegundos();
           }});
  vista_.Ocupado(true);
  if (r == Respuesta::Ok) GuardarHuellaNueva(id, calidad, nombrePantalla, dedo);
  else modulo_.Descartar();
  vista_.Ocupado(false);
}

void AdministracionHuellas::GuardarHuellaNueva(uint32_t id, int calidad, const std::string& nombrePantalla, int dedo) {
  // The file as it is now: the new template goes after its records.
  IdeEnMemoria p;
  const LecturaHuella lectura = archivos_.CargarIdeEnMemoria(id, p);
  if (lectura == LecturaHuella::Ilegible) {
    Mensaje(TextoHuellaIlegible(id) + ": no se le agrega una huella.", kTitulo, 1);
    return;
  }
  const int previas = p.CantidadTemplates();
  const int fallos = modulo_.Fallos();
  const std::string nuevo = modulo_.BajarTemplateOld(0);
  if (nuevo.size() < kLargoRegistroTemplate || !RegistrosEnteros(nuevo.substr(0, kLargoRegistroTemplate))) {
    // A silent module is said at the end of the enrolment.
    if (modulo_.Fallos() == fallos) Mensaje("El sensor no entreg\xF3 la huella nueva: no se guard\xF3.", kTitulo, 1);
    return;
  }
  p.Ide = id;
  p.Nombre = NombreDeArchivo(nombrePantalla);
  p.LargoRegistro = "385";
  p.Cantidad = Right("00" + std::to_string(previas + 1), 2);
  p.Calidades = (lectura == LecturaHuella::Leida ? p.Calidades : std::string()) + CampoCalidad(calidad);
  p.Dedos = (lectura == LecturaHuella::Leida ? p.Dedos : std::string()) + static_cast<char>('0' + dedo);
  p.Templates += nuevo.substr(0, kLargoRegistroTemplate);
  // The module first: the file takes the new template only once the module
  // holds it with the others, committed.
  const Reemplazo r = ReemplazarEnModulo(id, p.Templates, previas);
  if (r.subida.fin != FinSubida::Completa || !r.fijado) {
    Mensaje("Enrolamiento defectuoso\r\n" + TextoHuellaNoGuardada(id, previas, r), kTitulo, 1);
    return;
  }
  if (const ResultadoHuellas g = archivos_.GuardarIdeEnDisco(id, p); !g) Mensaje(g.mensaje, "", 2);
  RecargarDisco = true;
}

std::string AdministracionHuellas::TextoHuellaNoGuardada(uint32_t id, int previas, const Reemplazo& r) {
  // Whether the module holds the person as the file does (committed, or
  // nothing there to hold).
  const bool comoArchivo = r.fijado || (previas == 0 && r.subida.guardados == 0 && !r.subida.dudosa);
  const std::string persona = "la persona " + std::to_string(id);
  std::string motivo;
  std::string queda;
  if (r.borrado == FinBorrado::Rechazado) {
    motivo = "El sensor rechaz\xF3 el borrado de " + persona;
  } else if (!r.Borrado()) {
    motivo = TextoSinModulo();
    faltaDicha_ = true;
    queda = "el sensor no confirm\xF3 el borrado de " + persona + "; ";
  } else if (r.subida.fin == FinSubida::Rechazada) {
    motivo = comoArchivo ? "El sensor rechaz\xF3 la huella nueva" : "El sensor rechaz\xF3 las huellas del archivo";
  } else if (r.subida.fin == FinSubida::Lleno) {
    motivo = "El sensor est\xE1 lleno";
  } else if (r.subida.fin == FinSubida::Discordante) {
    motivo = "No se logr\xF3 que el sensor guardara una sola vez cada huella de " + persona;
  } else if (r.subida.fin == FinSubida::Incierta) {
    motivo = "Lo que el sensor tiene de " + persona + " no se pudo leer con certeza";
  } else {  // silent, or the commit unanswered
    motivo = TextoSinModulo();
    faltaDicha_ = true;
  }
  if (r.Borrado() && !comoArchivo && r.SinHuellas())
    queda = "el sensor qued\xF3 sin las huellas de " + persona + "; ";
  else if (r.Borrado() && !comoArchivo && (r.subida.guardados > 0 || r.subida.dudosa))
    queda = "lo enviado de " + persona + " qued\xF3 en el sensor sin confirmar; ";
  return motivo + ": " + queda + "la huella nueva no se guard\xF3 y el archivo " + NombreArchivoHuella(id) +
         " no se modific\xF3.";
}

}  // namespace vw::huella
