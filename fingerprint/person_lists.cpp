/*
 * Turns module users and disk persons into list rows, and applies an operator's edits to a
 * person's file. Both lists get their names through Nombrar. Template edits go through
 * CambiarComoSeMostro, which loads the file again, compares it with the person shown, changes the
 * fresh copy and saves it. RenombrarPersona compares nothing, because it carries the file's own
 * templates over unchanged. No state is kept here: the caller's `mostrada` links one edit to the
 * next.
 */
#include "fingerprint/person_lists.h"

#include <algorithm>

#include "fingerprint/commands.h"
#include "fingerprint/names_file.h"
#include "platform/runtime.h"

namespace vw::huella {

namespace {

// The names file's names put into the rows.
void Nombrar(std::vector<FilaListaHuellas>& filas, const std::filesystem::path& carpetaPrograma) {
  // Names come back by position, so this relies on CargarLosNombres keeping the number and order
  // of the entries.
  std::vector<FilaNombrada> nombradas;
  for (const FilaListaHuellas& f : filas) nombradas.push_back({f.ide, f.nombre});
  CargarLosNombres(LeerArchivoDeNombres(carpetaPrograma), nombradas);
  for (std::size_t i = 0; i < filas.size(); ++i) filas[i].nombre = nombradas[i].nombre;
}

}  // namespace

std::vector<FilaListaHuellas> FilasListaModulo(const ListaModulo& lista, const std::filesystem::path& carpetaPrograma) {
  std::vector<FilaListaHuellas> filas;
  for (const UsuarioModulo& u : lista.usuarios) filas.push_back({u.id, "", u.templates});
  // Only the module's users need sorting here; Listar returns the disk persons already in order.
  std::sort(filas.begin(), filas.end(), [](const auto& a, const auto& b) { return a.ide < b.ide; });
  Nombrar(filas, carpetaPrograma);
  return filas;
}

std::vector<FilaListaHuellas> FilasListaDisco(const ArchivosHuella& archivos,
                                              const std::filesystem::path& carpetaPrograma) {
  std::vector<FilaListaHuellas> filas;
  for (const ArchivosHuella::Persona& p : archivos.Listar())
    filas.push_back({p.ide, p.nombre, p.cantidad, p.ilegible});
  Nombrar(filas, carpetaPrograma);
  return filas;
}

std::vector<FilaTemplate> TemplatesDePersona(const IdeEnMemoria& p) {
  std::vector<FilaTemplate> filas;
  const int n = p.CantidadTemplates();
  for (int k = 1; k <= n; ++k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    // A template without a finger character gives -1, and a character outside 0 to 9 falls beyond
    // the names; either way the row stays, with a blank finger. Mid counts from 1, so template 3
    // takes its quality from characters 5 and 6.
    const int digito = i < p.Dedos.size() ? p.Dedos[i] - '0' : -1;
    const bool conDedo = digito >= 0 && digito < static_cast<int>(NombresDedos().size());
    filas.push_back({k, conDedo ? NombresDedos()[static_cast<std::size_t>(digito)] : std::string(),
                     Mid(p.Calidades, 2 * (k - 1) + 1, 2)});
  }
  return filas;
}

LecturaHuella CargarPersona(const ArchivosHuella& archivos, int64_t ide, IdeEnMemoria& p) {
  const LecturaHuella l = archivos.CargarIdeEnMemoria(ide, p);
  // CargarIdeEnMemoria leaves the id alone when there is no file, so it is set here for every
  // outcome.
  p.Ide = ide;
  return l;
}

std::string TituloListaDisco(const std::vector<FilaListaHuellas>& filas) {
  const auto ilegibles =
      std::count_if(filas.begin(), filas.end(), [](const FilaListaHuellas& f) { return f.ilegible; });
  // Unreadable files are rows too, so they are subtracted: 5 rows with 2 unreadable read as 3
  // persons and 2 files.
  std::string t = std::to_string(static_cast<long long>(filas.size()) - ilegibles) + " Personas guardadas en disco";
  if (ilegibles > 0) t += " y " + std::to_string(ilegibles) + " archivos ilegibles";
  return t;
}

namespace {

bool MismasHuellas(const IdeEnMemoria& a, const IdeEnMemoria& b) {
  // The name is not compared, so a person renamed since being shown can still be edited.
  return a.Cantidad == b.Cantidad && a.Calidades == b.Calidades && a.Dedos == b.Dedos && a.Templates == b.Templates;
}

// Reads the shown person's file afresh and, while it holds the templates
// shown, makes `cambio` to it and writes it. `mostrada` becomes the file as
// it is afterwards.
ResultadoHuellas CambiarComoSeMostro(const ArchivosHuella& archivos, IdeEnMemoria& mostrada,
                                     const std::function<void(IdeEnMemoria&)>& cambio) {
  const int64_t ide = mostrada.Ide;
  IdeEnMemoria actual;
  const LecturaHuella l = CargarPersona(archivos, ide, actual);
  ResultadoHuellas r;
  if (l == LecturaHuella::Leida && MismasHuellas(actual, mostrada)) {
    // The change is made to the fresh copy, so a name altered on disk meanwhile survives the save.
    cambio(actual);
    r = archivos.GuardarIdeEnDisco(ide, actual);
    if (r) {
      mostrada = actual;
      return r;
    }
  } else if (l == LecturaHuella::NoExiste) {
    r = {false, "El archivo " + NombreArchivoHuella(ide) + " ya no est\xE1 en el disco."};
  } else if (l == LecturaHuella::Ilegible) {
    r = {false, TextoHuellaIlegible(ide) + ": no se puede leer entero y no se modific\xF3."};
  } else {
    r = {false, "El archivo " + NombreArchivoHuella(ide) + " cambi\xF3 desde que se mostr\xF3: no se modific\xF3. "
                "Se muestra como est\xE1 ahora."};
  }
  // Reached after every outcome but a full save. A failed save may already have replaced the main
  // copy, so the file is read again. A new object is needed because loading a missing file would
  // leave the old fingers and qualities in `mostrada`.
  IdeEnMemoria ahora;
  CargarPersona(archivos, ide, ahora);
  mostrada = ahora;
  return r;
}

}  // namespace

ResultadoHuellas BorrarTemplates(const ArchivosHuella& archivos, IdeEnMemoria& mostrada, std::vector<int> numeros) {
  // From the last, so the numbers of the others stay as they were.
  std::sort(numeros.rbegin(), numeros.rend());
  // A repeated number would delete the template that moved into the freed place: 2 twice would
  // also take the former 3.
  numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
  const int n = mostrada.CantidadTemplates();
  // Limits taken from the person shown hold for the file as well, since the change runs only when
  // their templates are equal.
  std::erase_if(numeros, [n](int numero) { return numero < 1 || numero > n; });
  if (numeros.empty()) return {};
  return CambiarComoSeMostro(archivos, mostrada, [&](IdeEnMemoria& p) {
    for (int numero : numeros) {
      const std::size_t k = static_cast<std::size_t>(numero - 1);
      // The three fields must shrink together. Template 3 has k = 2: bytes 770 to 1154 of
      // Templates, characters 4 and 5 of Calidades, character 2 of Dedos.
      p.Templates.erase(k * kLargoRegistroTemplate, kLargoRegistroTemplate);
      if (2 * k < p.Calidades.size()) p.Calidades.erase(2 * k, 2);
      if (k < p.Dedos.size()) p.Dedos.erase(k, 1);
      // The count stays two digits, "10" becoming "09". Without Trim, Str's leading blank would
      // give " 9", which LeerContenidoHuella rejects.
      p.Cantidad = Right("00" + Trim(Str(static_cast<int64_t>(Val(p.Cantidad) - 1))), 2);
    }
  });
}

std::optional<ResultadoHuellas> CambiarDedoDeTemplate(const ArchivosHuella& archivos, IdeEnMemoria& mostrada,
                                                      int numero, int dedo) {
  const std::size_t k = static_cast<std::size_t>(numero - 1);
  // The test for numbers below 1 also covers `k`, which wraps to a huge value for 0.
  if (numero < 1 || k >= mostrada.Dedos.size() || dedo < 0 || dedo >= static_cast<int>(NombresDedos().size()))
    return std::nullopt;
  return CambiarComoSeMostro(archivos, mostrada, [&](IdeEnMemoria& p) { p.Dedos[k] = static_cast<char>('0' + dedo); });
}

ResultadoHuellas RenombrarPersona(const ArchivosHuella& archivos, const std::filesystem::path& carpetaPrograma,
                                  int64_t ide, std::string_view nombre) {
  // The person's own file: what another person shown meanwhile holds never
  // goes into it.
  IdeEnMemoria p;
  const LecturaHuella l = CargarPersona(archivos, ide, p);
  if (l == LecturaHuella::Ilegible)
    return {false, TextoHuellaIlegible(ide) + ": no se puede leer entero y no se renombr\xF3."};
  p.Nombre = NombreDeArchivo(nombre);
  // The names file goes first; if it cannot be written, the person's file is left untouched.
  if (!GuardarEnArchivoDeNombres(carpetaPrograma, p.Nombre, ide))
    return {false, "No se pudo escribir " + std::string(kArchivoNombres) + ": la persona " + std::to_string(ide) +
                       " no se renombr\xF3."};
  // Stopping here keeps a person without templates from getting a file.
  if (l == LecturaHuella::NoExiste) return {};
  return archivos.GuardarIdeEnDisco(ide, p);
}

}  // namespace vw::huella
