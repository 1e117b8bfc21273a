#include "session/list_send_support.h"

#include <sys/stat.h>
#include <time.h>

#include <algorithm>

#include "platform/program_folder.h"
#include "platform/runtime.h"

namespace vw {

std::optional<FechaHora> FechaArchivo(const std::filesystem::path& archivo) {
  struct stat st {};
  if (::stat(archivo.c_str(), &st) != 0) return std::nullopt;
  const time_t t = st.st_mtime;
  struct tm local {};
  if (!localtime_r(&t, &local)) return std::nullopt;
  return FechaHora{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                   local.tm_hour,        local.tm_min,     local.tm_sec};
}

void MarcarEnvio(DialogoReloj& d, EnvioLista lista, const std::string& nombre, bool pendiente) {
  if (MarcarEnvioPendiente(MarcaDelReloj(d), lista, pendiente)) return;
  Avisar(d, NotaReloj(d, pendiente ? Nota::EnvioPendienteNoAnotado : Nota::EnvioPendienteNoQuitado, false,
                      kArchivoEnviosPendientes, nombre));
}

MarcaEnvio MarcaDelReloj(DialogoReloj& d) {
  return MarcaDeReloj(d.e().entorno, d.e().config, d.SinBorrar(), d.EsModulo());
}

void AvisarMarca(DialogoReloj& d, const EstadoMarca& marca, const std::string& nombre) {
  if (marca.noAnotada)
    Avisar(d, NotaReloj(d, Nota::EnvioPendienteNoAnotado, false, kArchivoEnviosPendientes, nombre));
  if (marca.noQuitada)
    Avisar(d, NotaReloj(d, Nota::EnvioPendienteNoQuitado, false, kArchivoEnviosPendientes, nombre));
}

bool DestinoDialogo::Enviar(const std::string& comando) {
  // An abandoned dialogue sends nothing more: no command to count.
  if (vw::Abortado(d_) && !d_.sinCancelar) return vw::Enviar(d_, comando);
  const bool tomado = vw::Enviar(d_, comando);
  cuenta_.Anotar(d_.ultimo);
  return tomado;
}

namespace {

// An exchange after the send stopped: the dialogue keeps the one that
// stopped it as its reason.
template <typename Intercambio>
bool TrasElCorte(DialogoReloj& d, Intercambio intercambio) {
  const ResultadoEnlace motivo = d.ultimo;
  const bool respuesta = d.RespuestaOk;
  const bool hecho = intercambio();
  d.ultimo = motivo;
  d.RespuestaOk = respuesta;
  return hecho;
}

}  // namespace

bool DestinoDialogo::EnviarCierre(const std::string& comando) {
  // As the erase's exchanges, the operator's cancel does not stop it.
  const bool tomado = TrasElCorte(d_, [&] {
    const bool sinCancelar = d_.sinCancelar;
    d_.sinCancelar = true;
    const bool tomado = vw::Enviar(d_, comando);
    d_.sinCancelar = sinCancelar;
    return tomado;
  });
  cuenta_.AnotarCierre(tomado);
  return tomado;
}

void FallarEnvioCortado(DialogoReloj& d, bool eventos, const std::string& nombre, int64_t tomados, int64_t aEnviar,
                        bool incompleta) {
  NotaSesion corte = NotaReloj(d, eventos ? Nota::EventosRechazados : Nota::TarjetasRechazadas, true, nombre);
  corte.siguen.push_back(NotaQuedaLista(eventos, tomados, aEnviar, incompleta));
  Fallar(d, std::move(corte));
}

std::optional<std::string> DestinoDialogo::LeerMemoria(int64_t direccion) {
  if (vw::Abortado(d_) || d_.ultimo.callado) return std::nullopt;
  std::string hex;
  if (!TrasElCorte(d_, [&] { return LeerBloqueDialogo(d_, direccion, hex); })) return std::nullopt;
  return hex;
}

bool DestinoDialogo::Abortado() { return vw::Abortado(d_); }

void DestinoDialogo::Pausa(double segundos) { EsperaComunica(d_, segundos); }

void DestinoDialogo::Avance(int64_t leidos, int64_t largo, int64_t enviados) {
  d_.cx.vista.Progreso(Porcentaje(leidos, largo));
  d_.cx.vista.PasanDatos(indicador_ == Indicador::PorBytes ? leidos : enviados, medida_, 2);
}

FechaHora BorradoEnElPasado(const FechaHora& borrado, const FechaHora& ahora) {
  if (!(ahora < borrado)) return borrado;
  FechaHora f = borrado;
  --f.anio;
  // 29 February of a year that has none is the last day of that February.
  if (!FechaValida(f.anio, f.mes, f.dia)) f.dia = 28;
  return f;
}

bool DebeEnviarse(DialogoReloj& d, int64_t bitOpcion, std::optional<FechaHora> fecha, EnvioLista lista) {
  if ((d.Opciones() & bitOpcion) == 0) return true;
  // The clock reports its last erase without a year; one that would lie
  // ahead of now (December seen in January) was last year's.
  const FechaHora borrado = BorradoEnElPasado(d.FechaUltimoBorrado, d.e().entorno.tiempo.Ahora());
  if (fecha && !(*fecha < borrado)) return true;
  return EnvioPendiente(MarcaDelReloj(d), lista);
}

bool LineasOmitidas::Aceptar(DefectoLinea defecto, size_t numero) {
  if (defecto == DefectoLinea::Ninguno) return true;
  // A line that goes empty can only be one of free text, whose one fault is
  // a character no command can carry.
  const Nota nota = trato_ == LineaNoSana::SeEnviaVacia ? Nota::LineaEnviadaVacia : NotaDeLinea(defecto);
  if (++omitidas_ <= kNombradas) Avisar(d_, NotaReloj(d_, nota, false, archivo_, std::to_string(numero)));
  return false;
}

LineasOmitidas::~LineasOmitidas() {
  const Nota resto = trato_ == LineaNoSana::SeEnviaVacia ? Nota::LineasEnviadasVacias : Nota::LineasOmitidas;
  if (omitidas_ > kNombradas)
    Avisar(d_, NotaReloj(d_, resto, false, archivo_, std::to_string(omitidas_ - kNombradas)));
}

std::string NombreMostrado(std::string_view nombre) { return Trim(nombre); }

std::filesystem::path ArchivoDeLista(DialogoReloj& d, std::string_view nombre) {
  return ResolverNombre(d.e().entorno.carpeta, nombre);
}

void PausaSiempre(DialogoReloj& d, double segundos) {
  if (segundos > 0) d.e().entorno.tiempo.Dormir(static_cast<int64_t>(segundos * 1000));
}

int Porcentaje(int64_t hecho, int64_t total) {
  if (total <= 0) return 0;
  return static_cast<int>(std::clamp<int64_t>(hecho * 100 / total, 0, 100));
}

}  // namespace vw
