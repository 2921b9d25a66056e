// Placeholder unit so that the link library always has an object; the
// transport and protocol units join it here.
namespace qira { int linkUnitPresent() { return 1; } }
