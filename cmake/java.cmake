# Java bridge: the JNI backend and the Java stand-ins are built when a JDK is found.
