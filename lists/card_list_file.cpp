/*
 * Turns the text lines of a card list into typed lines, sorts those into tables, and builds the
 * text lines back for writing. LeerLineaLista classifies a line once, and the table readers work
 * from its result, so they never parse text themselves. The functions that return strings go the
 * other way, zero-filling each card to its layout's width, and GrabarArchivoLista joins their
 * output and replaces the file. Nothing is kept between calls.
 */
#include "lists/card_list_file.h"

#include <array>
#include <system_error>
#include <utility>

#include "masterdata/legajo.h"
#include "platform/program_folder.h"
#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw {

namespace {

// RasgosLista falls back to index 1, so the enabled entry must stay second.
constexpr std::array<RasgosTipoLista, 3> kTipos{{
    {TipoLista::Suspendidos, "ABMSUS", 435, 436},
    {TipoLista::Habilitados, "ABMHAB", 437, 438},
    {TipoLista::SinHuella, "ABMSHU", 2328, 2329},
}};

}  // namespace

const RasgosTipoLista& RasgosLista(TipoLista tipo) {
  for (const auto& t : kTipos)
    if (t.tipo == tipo) return t;
  return kTipos[1];
}

TipoLista TipoDeOperacion(std::string_view operacion) {
  // The match is exact: "abmsus" in lower case finds no entry and counts as an enabled list.
  for (const auto& t : kTipos)
    if (t.operacion == operacion) return t.tipo;
  return TipoLista::Habilitados;
}

int AnchoDiseno(DisenoLista diseno) {
  switch (diseno) {
    case DisenoLista::TablaUnica: return 12;
    case DisenoLista::Legajos: return 8;
    case DisenoLista::CuatroTablas:
    case DisenoLista::OchoTablas: return 10;
  }
  return 12;
}

bool EsEncabezadoTabla(std::string_view linea) { return !linea.empty() && linea[0] == 'T'; }

LineaLista LeerLineaLista(std::string_view linea) {
  LineaLista l;
  l.largo = static_cast<int64_t>(linea.size());
  if (EsEncabezadoTabla(linea)) {
    const std::string_view numero = linea.substr(1);
    l.encabezado = true;
    l.tabla = NumeroDeTarjeta(numero);
    l.cabecera = std::string(linea);
    // A defective header still keeps its table number: LeerListaMultiple files the cards below it
    // there, while a send by commands to a model without its own card prefix skips them.
    if (!SonDigitos(numero)) l.defecto = DefectoLinea::EncabezadoIlegible;
    return l;
  }
  l.tarjeta = NumeroDeTarjeta(linea);
  l.completa = TarjetaCompleta(linea);
  // A control character is reported ahead of whatever else is wrong with the card.
  l.defecto = LlevaCaracterDeControl(linea) ? DefectoLinea::CaracterDeControl : DefectoTarjeta(linea);
  return l;
}

DefectoLinea DefectoLineaLista(std::string_view linea) { return LeerLineaLista(linea).defecto; }

ArchivoLista ListaDeLineas(const std::vector<std::string>& lineas) {
  ArchivoLista a;
  a.lineas.reserve(lineas.size());
  for (const auto& l : lineas) {
    a.lineas.push_back(LeerLineaLista(l));
    // The 2 stands for CR LF, as in the byte count of a send, so progress ends exactly at the
    // total: "123" and "T1" give 5 + 4 = 9.
    a.largo += a.lineas.back().largo + 2;
  }
  return a;
}

LecturaTablaUnica LeerTablaUnica(const ArchivoLista& archivo) {
  LecturaTablaUnica l;
  for (const auto& linea : archivo.lineas) {
    if (linea.encabezado) {
      l.conTablas = true;
      break;
    }
    // A full table does not end the loop, since a header further down must still set conTablas.
    if (!l.tabla.AgregarLeida(linea.tarjeta)) l.llena = true;
  }
  return l;
}

std::vector<std::string> LineasTablaUnica(const TablaTarjetas& tabla) {
  std::vector<std::string> l;
  l.reserve(tabla.Valores().size());
  for (uint64_t v : tabla.Valores()) l.push_back(TarjetaConCeros(v, 12));
  return l;
}

// Eight tables are numbered 1 to 8; any other layout gets four, 0 to 3.
ListaMultiple::ListaMultiple(DisenoLista d)
    : diseno(d), primera(d == DisenoLista::OchoTablas ? 1 : 0) {
  const int cantidad = d == DisenoLista::OchoTablas ? 8 : 4;
  tablas.assign(static_cast<size_t>(cantidad), TablaTarjetas(AnchoDiseno(d)));
}

bool ListaMultiple::Vacia() const {
  for (const auto& t : tablas)
    if (!t.Vacia()) return false;
  return true;
}

std::optional<int> ListaMultiple::PrimeraConTarjetas() const {
  for (size_t i = 0; i < tablas.size(); ++i)
    if (!tablas[i].Vacia()) return primera + static_cast<int>(i);
  return std::nullopt;
}

ListaMultiple LeerListaMultiple(const ArchivoLista& archivo, DisenoLista diseno) {
  ListaMultiple lista(diseno);
  const int ancho = AnchoDiseno(diseno);
  // Cards ahead of the first header count as table 0, which is the window's own in the four-table
  // layout but foreign in the eight-table one.
  int64_t actual = 0;
  TablaAjena* ajena = nullptr;
  auto propia = [&](int64_t n) { return n >= lista.primera && n <= lista.Ultima(); };
  // Finds or creates the entry, so a repeated header adds to the same table. Adding may move the
  // vector's elements, so the caller must replace `ajena` with the returned pointer at once.
  auto buscarAjena = [&](int64_t n) {
    for (auto& a : lista.ajenas)
      if (a.numero == n) return &a;
    lista.ajenas.push_back({n, {}});
    return &lista.ajenas.back();
  };
  if (!propia(actual)) ajena = buscarAjena(actual);
  for (const auto& linea : archivo.lineas) {
    if (linea.encabezado) {
      actual = static_cast<int64_t>(linea.tabla);
      ajena = propia(actual) ? nullptr : buscarAjena(actual);
      continue;
    }
    const uint64_t v = linea.tarjeta;
    if (ajena) {
      // Foreign cards are cut to the width but keep file order and repeats, with no capacity
      // limit.
      ajena->tarjetas.push_back(CortarTarjeta(v, ancho));
    } else if (!lista.Tabla(static_cast<int>(actual)).AgregarLeida(v)) {
      lista.llena = true;
    }
  }
  // Drops foreign headers without cards, including the table 0 created in advance. It must wait
  // until the loop ends, because `ajena` points into this vector.
  std::erase_if(lista.ajenas, [](const TablaAjena& a) { return a.tarjetas.empty(); });
  return lista;
}

std::vector<std::string> LineasListaMultiple(const ListaMultiple& lista) {
  std::vector<std::string> l;
  const int ancho = AnchoDiseno(lista.diseno);
  for (size_t i = 0; i < lista.tablas.size(); ++i) {
    // Empty tables get their header too.
    l.push_back("T" + std::to_string(lista.primera + static_cast<int>(i)));
    for (uint64_t v : lista.tablas[i].Valores()) l.push_back(TarjetaConCeros(v, ancho));
  }
  // In the eight-table layout, a card 55 ahead of "T1" comes back after T8 as "T0" and
  // "0000000055", and the next read files it under table 0 again.
  for (const auto& a : lista.ajenas) {
    l.push_back("T" + std::to_string(a.numero));
    for (uint64_t v : a.tarjetas) l.push_back(TarjetaConCeros(v, ancho));
  }
  return l;
}

std::vector<std::string> LineasListaLegajos(const std::vector<uint64_t>& tarjetasMarcadas) {
  std::vector<std::string> l;
  l.reserve(tarjetasMarcadas.size());
  for (uint64_t v : tarjetasMarcadas) l.push_back(TarjetaConCeros(v, 8));
  return l;
}

std::optional<ArchivoLista> LeerArchivoLista(const std::filesystem::path& archivo) {
  return LeerArchivoLineas<LineaLista>(archivo, LeerLineaLista);
}

bool GrabarArchivoLista(const std::filesystem::path& archivo, const std::vector<std::string>& lineas) {
  return ReemplazarArchivo(archivo, UnirLineas(lineas));
}

void BorrarArchivoLista(const std::filesystem::path& archivo) {
  // With an error code, remove does not throw on a file system error; a failed deletion passes
  // silently.
  std::error_code ec;
  std::filesystem::remove(archivo, ec);
}

namespace {

std::vector<std::string> ArchivosLegajos(const std::filesystem::path& carpeta) {
  std::vector<std::string> dat = ListarArchivos(carpeta, "emples??.dat");
  return dat.empty() ? ListarArchivos(carpeta, "emples??.txt") : dat;
}

}  // namespace

// Goes by file names alone, so it can be true while LeerLegajosLista returns no employees.
bool HayArchivosLegajos(const std::filesystem::path& carpeta) { return !ArchivosLegajos(carpeta).empty(); }

std::vector<LegajoLista> LeerLegajosLista(const std::filesystem::path& carpeta) {
  std::vector<LegajoLista> l;
  for (const auto& nombre : ArchivosLegajos(carpeta)) {
    auto legajos = LeerLegajos(carpeta / nombre);
    // An employee file that gives no result is skipped without notice, and the others still load.
    if (!legajos) continue;
    for (auto& legajo : *legajos) l.push_back({NumeroDeTarjeta(legajo.Tarjeta), std::move(legajo.Nombre)});
  }
  return l;
}

}  // namespace vw
